#include "app/autopilot/LookSteering.h"

#include <cmath>

namespace hf {
namespace {
constexpr float kMinObservedPixels = 8.0f;
// One reading moves the estimate by at most this factor either way, so a stray reading (the
// view turned by something else) cannot throw it far, while a poor first guess is still
// corrected within a few frames.
constexpr float kMaxStepFactor = 2.0f;
// Share of a new reading in the estimate.
constexpr float kLearnRate = 0.5f;
}  // namespace

float LookSteering::Step(float gap, float dt) const {
    if (std::fabs(gap) < deadZone) return 0.0f;
    const float wanted = gap * Mathf::Clamp01(closeRate * dt);
    const float limit = maxTurnRate * dt;
    return Mathf::Clamp(wanted, -limit, limit);
}

Vector2 LookSteering::MouseDelta(float yawGap, float pitchGap, float dt) const {
    return Vector2(Step(yawGap, dt), Step(pitchGap, dt)) / degreesPerPixel_;
}

void LookSteering::Observe(float pixels, float turnedDegrees) {
    if (std::fabs(pixels) < kMinObservedPixels) return;
    const float reading = turnedDegrees / pixels;
    if (!(reading > 0.0f)) return;
    const float blended = degreesPerPixel_ + (reading - degreesPerPixel_) * kLearnRate;
    degreesPerPixel_ = Mathf::Clamp(blended, degreesPerPixel_ / kMaxStepFactor, degreesPerPixel_ * kMaxStepFactor);
}

}  // namespace hf
