#include "game/tutorial/TutorialBot.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace hf {
namespace {

// Closer than this to the target is the target: the rest would not show.
constexpr float kSnap = 0.01f;

}  // namespace

void TutorialBot::Start() { target = transform().localScale(); }

void TutorialBot::Update() {
    const Vector3 scale = transform().localScale();
    if (scale == target) return;
    const Vector3 next = Vec3::Lerp(scale, target, std::clamp(speed * Time::deltaTime(), 0.0f, 1.0f));
    transform().SetLocalScale(Vec3::Distance(next, target) < kSnap ? target : next);
}

}  // namespace hf
