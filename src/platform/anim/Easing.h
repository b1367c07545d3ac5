#pragma once
// Easing curves for tweens and pose blends. Every curve maps [0, 1] onto [0, 1] with
// f(0) = 0 and f(1) = 1; inputs outside [0, 1] are clamped first.
namespace hf {

enum class Easing {
    Linear,
    EaseIn,      // t²: slow start
    EaseOut,     // 1 − (1 − t)²: slow end
    EaseInOut,   // quadratic in, then quadratic out
    SmoothStep,  // 3t² − 2t³
};

float EvaluateEasing(Easing easing, float t);

}  // namespace hf
