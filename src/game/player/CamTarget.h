#pragma once
// The death view's target: eases toward the bot that made the kill while the death view is up
// (`active`), and back to its start point otherwise. Never rotates.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class CamTarget : public Component {
public:
    static inline bool active = false;
    static inline Ref<GameObject> targetObject;

    float speed = 3.0f;  // easing rate, per second
    Vector3 startPoint{0.0f};

    void Update() override;
};

}  // namespace hf
