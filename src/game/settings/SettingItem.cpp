/*
 * Shows a stored on/off preference through two objects with opposite active states, and stores 1
 * or 0 on each toggle.
 */
#include "game/settings/SettingItem.h"

#include "platform/storage/PlayerPrefs.h"

namespace hf {

void SettingItem::Start() {
    index = PlayerPrefs::GetInt(id);
    active = index == 1;
    UpdateButtons();
}

void SettingItem::UpdateButtons() {
    if (on) on->SetActive(active);
    if (off) off->SetActive(!active);
}

void SettingItem::ToggleButtons() {
    active = !active;
    index = active ? 1 : 0;
    PlayerPrefs::SetInt(id, index);
    UpdateButtons();
}

}  // namespace hf
