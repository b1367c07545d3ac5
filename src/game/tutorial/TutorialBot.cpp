#include "game/tutorial/TutorialBot.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace hf {

void TutorialBot::Start() { target = transform().localScale(); }

void TutorialBot::Update() {
    const Vector3 scale = transform().localScale();
    if (scale == target) return;
    const Vector3 next = Vec3::Lerp(scale, target, std::clamp(speed * Time::deltaTime(), 0.0f, 1.0f));
    transform().SetLocalScale(Vec3::Distance(next, target) < 1e-3f ? target : next);
}

}  // namespace hf
