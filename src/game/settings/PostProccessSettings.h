#pragma once
// Switches the screen effects of a scene from the stored "blur" (motion blur) and "ambient"
// (ambient occlusion) keys, read once before the component's first frame: a switch flipped in
// the settings screen takes effect the next time a scene with this component starts, never in
// a running one. With both keys off the whole post-processing stack is off (the volume, its
// object and the camera's layer), so neither effect costs anything. An effect whose key is off
// is left as its profile has it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hf {

class AmbientOcclusion;
class GameObject;
class MotionBlur;
class PostProcessLayer;
class PostProcessVolume;

class PostProccessSettings : public Component {
public:
    // Scene values.
    Ref<PostProcessLayer> layer;
    Ref<PostProcessVolume> volume;
    Ref<GameObject> volumeObject;

    // Runtime state.
    bool ambient = false;
    bool blur = false;
    // Found in the volume's profile when their key asks for them (null until then, or when the
    // profile has no such settings). They live as long as the profile.
    MotionBlur* motionBlur = nullptr;
    AmbientOcclusion* ambientOcclusion = nullptr;

    void Start() override { LoadSettings(); }
    void LoadSettings();
    void UpdateSettings();
};

}  // namespace hf
