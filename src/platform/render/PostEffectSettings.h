#pragma once
// One effect's settings in a post-processing profile (motion blur, ambient occlusion...).
// Each effect derives from this; the renderer runs an effect for a camera only while the
// settings are `active` and the camera's PostProcessLayer and a PostProcessVolume are on.
namespace hf {

class PostEffectSettings {
public:
    virtual ~PostEffectSettings() = default;
    bool active = false;
};

}  // namespace hf
