#pragma once
// The dot in the middle of the crosshair: it jumps to the `shoot` scale on every shot of the
// hero's gun and eases back to the `normal` scale. The gun raises the static `shootEffect`
// when it fires; the dot takes it in its next frame and clears it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Transform;

class CrosshairDot : public Component {
public:
    // One-shot: raised on every shot, cleared by the dot that shows it.
    static inline bool shootEffect = false;

    Ref<Transform> dot;   // the dot image
    float normal = 1.0f;  // uniform scale at rest
    float shoot = 1.6f;   // uniform scale right after a shot
    float speed = 10.0f;  // easing rate back to rest, per second

    void Start() override;
    // Eases toward the rest scale by clamp01(speed x frame time), then applies a pending shot.
    void Update() override;

    Vector3 normalScale() const { return normalScale_; }

private:
    Vector3 normalScale_{1.0f};
};

}  // namespace hf
