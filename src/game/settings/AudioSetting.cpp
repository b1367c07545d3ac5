#include "game/settings/AudioSetting.h"

#include "game/progression/PrefKeys.h"
#include "platform/audio/AudioMixer.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

void AudioSetting::Load() {
    active = PlayerPrefs::GetInt(prefs::sound) == 1;
    UpdateSettings();
}

void AudioSetting::UpdateSettings() {
    if (audioListenerObject) audioListenerObject->SetActive(active);
    // Music and interface sounds play with no position, so the switch also mutes the master
    // bus: nothing at all is heard while the sound is off.
    AudioMixer::main().SetGroupMute("Master", !active);
}

}  // namespace hf
