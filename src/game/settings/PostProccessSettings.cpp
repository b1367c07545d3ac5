/*
 * Turns two stored switches into the state of the post-processing stack. LoadSettings reads them
 * and UpdateSettings applies them: the shared parts go on when either effect is wanted, then each
 * wanted effect is looked up in the volume's profile and activated.
 */
#include "game/settings/PostProccessSettings.h"

#include "game/progression/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/AmbientOcclusion.h"
#include "platform/render/MotionBlur.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

void PostProccessSettings::LoadSettings() {
    ambient = PlayerPrefs::GetInt(prefs::ambient) == 1;
    blur = PlayerPrefs::GetInt(prefs::blur) == 1;
    UpdateSettings();
}

void PostProccessSettings::UpdateSettings() {
    const bool on = blur || ambient;
    if (PostProcessVolume* v = volume.Get()) v->SetEnabled(on);
    if (GameObject* o = volumeObject.Get()) o->SetActive(on);
    if (PostProcessLayer* l = layer.Get()) l->SetEnabled(on);
    const PostProcessVolume* v = volume.Get();
    // A missing volume and a volume without a profile both give null here, so a wanted effect ends
    // in the same warning as when the profile lacks it.
    const PostProcessProfile* profile = v ? v->profile.get() : nullptr;
    if (blur) {
        motionBlur = profile ? profile->Get<MotionBlur>() : nullptr;
        if (motionBlur) motionBlur->active = true;
        else Log::Warning("The post-processing profile has no motion blur");
    }
    if (ambient) {
        ambientOcclusion = profile ? profile->Get<AmbientOcclusion>() : nullptr;
        if (ambientOcclusion) ambientOcclusion->active = true;
        else Log::Warning("The post-processing profile has no ambient occlusion");
    }
}

}  // namespace hf
