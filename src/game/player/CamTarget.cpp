/*
 * Moves its object toward a goal by a frame-time share of the remaining distance, clamped so it
 * never overshoots.
 */
#include "game/player/CamTarget.h"

#include "platform/core/Time.h"

namespace hf {

void CamTarget::Update() {
    const float t = Mathf::Clamp01(speed * Time::deltaTime());
    const Vector3 p = transform().position();
    const Vector3 goal = active && targetObject ? targetObject->transform().position() : startPoint;
    transform().SetPosition(p + (goal - p) * t);
}

}  // namespace hf
