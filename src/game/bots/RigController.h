#pragma once
// Blends one rig layer toward on (`activated`) or off (`disabled`): every frame the layer's
// weight moves by the fraction clamp01(speed × frame time) of what is left toward `target`.
// With `demoMode` the controller leaves the layer alone.
#include "platform/core/Component.h"

namespace hf {

class RigLayer;

class RigController : public Component {
public:
    RigLayer* rig = nullptr;
    float disabled = 0.0f;   // weight when off
    float activated = 1.0f;  // weight when on
    float speed = 6.0f;      // blend rate, per second
    float target = 0.0f;     // the weight being approached
    bool active = false;
    bool demoMode = false;

    void ChangeActive(bool a_);
    // Re-derives `target` from `active`.
    void Load();

    // Unless demoMode: off, heading for `disabled`.
    void Start() override;
    void Update() override;
};

}  // namespace hf
