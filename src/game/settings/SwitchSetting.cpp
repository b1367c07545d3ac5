/*
 * Keeps a flag, its two indicator objects and the stored integer in step.
 */
#include "game/settings/SwitchSetting.h"

#include "platform/storage/PlayerPrefs.h"

namespace hf {

void SwitchSetting::Load() {
    active = PlayerPrefs::GetInt(name) == 1;
    Show();
}

void SwitchSetting::SwitchState() {
    active = !active;
    Show();
    PlayerPrefs::SetInt(name, active ? 1 : 0);
    // Raised after the store, so a listener that reads the key gets the new value.
    onSwitched.Invoke(active);
}

void SwitchSetting::Show() {
    if (on) on->SetActive(active);
    if (off) off->SetActive(!active);
}

}  // namespace hf
