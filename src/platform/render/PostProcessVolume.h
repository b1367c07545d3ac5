#pragma once
// Holds a profile of post effects for the scene's cameras that carry a PostProcessLayer.
// Volumes apply everywhere (no shapes): the effects of every enabled volume on an active
// object run, volume by volume, in the order of each profile.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/PostProcessProfile.h"

namespace hf {

class Camera;
class Scene;

class PostProcessVolume : public Component {
public:
    std::shared_ptr<PostProcessProfile> profile = std::make_shared<PostProcessProfile>();

    // The settings the renderer runs for `camera` this frame: none unless the camera has an
    // enabled PostProcessLayer; then every active effect of every enabled volume.
    static std::vector<const PostEffectSettings*> ActiveEffects(Scene& scene, const Camera& camera);
};

}  // namespace hf
