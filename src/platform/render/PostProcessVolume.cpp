/*
 * Lists the post effect settings that apply to one camera, leaving early with an empty list when
 * that camera has no enabled layer.
 */
#include "platform/render/PostProcessVolume.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessLayer.h"

namespace hf {

std::vector<const PostEffectSettings*> PostProcessVolume::ActiveEffects(Scene& scene, const Camera& camera) {
    std::vector<const PostEffectSettings*> out;
    const PostProcessLayer* layer = camera.GetComponent<PostProcessLayer>();
    if (!layer || !layer->isActiveAndEnabled()) return out;
    for (const PostProcessVolume* volume : scene.FindObjectsOfType<PostProcessVolume>()) {
        if (!volume->isActiveAndEnabled() || !volume->profile) continue;
        for (const auto& effect : volume->profile->effects()) {
            // The profile keeps ownership, so a pointer in the list is good only while its effect
            // lives.
            if (effect->active) out.push_back(effect.get());
        }
    }
    return out;
}

}  // namespace hf
