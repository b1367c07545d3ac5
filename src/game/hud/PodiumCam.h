#pragma once
// The podium camera's approach: every frame while `move` is set, its local position eases
// toward `targetPos` by the fraction clamp01(speed x frame time) of the remaining distance, so
// it slows down as it arrives and never overshoots.
#include "platform/core/Component.h"

namespace hf {

class PodiumCam : public Component {
public:
    Vector3 targetPos{0.0f};  // local coordinates
    float speed = 2.0f;       // per second
    bool move = false;

    void Update() override;
    // Bound to the results animation.
    void StartMove();
};

}  // namespace hf
