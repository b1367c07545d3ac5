/*
 * Computes tween progress from a curve and a clamped time, without state.
 */
#include "platform/anim/Easing.h"

#include "platform/core/Math.h"

namespace hf {

float EvaluateEasing(Easing easing, float t) {
    t = Mathf::Clamp01(t);
    switch (easing) {
        case Easing::Linear: return t;
        case Easing::EaseIn: return t * t;
        case Easing::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
        case Easing::EaseInOut:
            // Both halves meet at t = 0.5, where each gives 0.5, so there is no jump.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Easing::SmoothStep: return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

}  // namespace hf
