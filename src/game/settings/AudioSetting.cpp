/*
 * Turns a stored switch into the active state of one scene object, with any value but 1 meaning
 * off.
 */
#include "game/settings/AudioSetting.h"

#include "game/progression/PrefKeys.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

void AudioSetting::Load() {
    active = PlayerPrefs::GetInt(prefs::sound) == 1;
    UpdateSettings();
}

void AudioSetting::UpdateSettings() {
    if (audioListenerObject) audioListenerObject->SetActive(active);
}

}  // namespace hf
