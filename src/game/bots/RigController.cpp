/*
 * Eases a rig layer's weight toward a target that ChangeActive picks through Load.
 */
#include "game/bots/RigController.h"

#include <algorithm>

#include "platform/anim/RigLayer.h"
#include "platform/core/Time.h"

namespace hf {

void RigController::ChangeActive(bool a_) {
    active = a_;
    Load();
}

void RigController::Load() { target = active ? activated : disabled; }

void RigController::Start() {
    if (demoMode) return;
    active = false;
    target = disabled;
}

void RigController::Update() {
    if (demoMode || !rig || rig->weight == target) return;
    // At speed 6 a 0.02 s frame covers 12% of the remaining gap; the clamp keeps a long frame from
    // overshooting the target.
    rig->weight += (target - rig->weight) * std::clamp(speed * Time::deltaTime(), 0.0f, 1.0f);
}

}  // namespace hf
