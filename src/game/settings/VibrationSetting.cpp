/*
 * Loads, steps and displays a three-way level, redrawing through Show each time.
 */
#include "game/settings/VibrationSetting.h"

#include "game/progression/PrefKeys.h"
#include "game/settings/ListSetting.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace hf {

void VibrationSetting::Load() {
    // Show indexes stateNames without a check of its own, so the level has to be within range from
    // here on.
    state = ListSetting::CheckedIndex(PlayerPrefs::GetInt(prefs::vibration), kLevels);
    Show();
}

void VibrationSetting::ChangeState() {
    state = state + 1 > 2 ? 0 : state + 1;
    Show();
    PlayerPrefs::SetInt(prefs::vibration, state);
}

void VibrationSetting::Show() {
    if (on) on->SetActive(state != 0);
    if (off) off->SetActive(state == 0);
    if (text) text->text = stateNames[static_cast<size_t>(state)];
}

}  // namespace hf
