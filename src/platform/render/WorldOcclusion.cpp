#include "platform/render/WorldOcclusion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

namespace hf {
namespace {

// Bodies a ray may pass through on its way to the anchor (a crowd in front of a tag).
constexpr int kMaxPassThroughs = 4;
// How far past a body's surface the ray starts again: inside it, so the body is ignored.
constexpr float kStepInside = 0.01f;
// Entries not asked about for this many frames are dropped; they restart anyway.
constexpr long long kPruneEvery = 120;

uint64_t KeyOf(const Component& c) {
    const ObjectId id = c.id();
    return (static_cast<uint64_t>(id.index) << 32u) | id.generation;
}

}  // namespace

bool WorldOcclusion::Blocked(Scene& scene, const Vector3& eye, const Vector3& anchor) const {
    const PhysicsWorld* world = scene.findExtension<PhysicsWorld>();
    const Vector3 line = anchor - eye;
    const float length = glm::length(line);
    if (!world || !(length > 1e-4f)) return false;
    const Vector3 dir = line / length;
    Vector3 from = eye;
    float left = length;
    for (int i = 0; i <= kMaxPassThroughs; ++i) {
        RaycastHit hit;
        if (!world->Raycast(from, dir, hit, left, occluderMask, QueryTriggerInteraction::Ignore)) return false;
        if (!dynamic_cast<const CharacterController*>(hit.collider)) return true;
        const float step = hit.distance + kStepInside;
        from += dir * step;
        left -= step;
        if (left <= 0.0f) return false;
    }
    return false;  // past that many bodies it is a crowd, not a wall
}

float WorldOcclusion::Visibility(Scene& scene, const Component& owner, const Vector3& eye, const Vector3& anchor) {
    if (!enabled) return 1.0f;
    const long long frame = Time::frameCount();
    const double now = Time::unscaledTimeAsDouble();
    Prune(frame);
    auto [entry, fresh] = states_.try_emplace(KeyOf(owner));
    State& s = entry->second;
    if (!fresh && s.frame == frame) return s.shown;
    const float target = Blocked(scene, eye, anchor) ? 0.0f : 1.0f;
    if (fresh || s.frame < frame - 1 || fadeSeconds <= 0.0f) {
        s.shown = target;
    } else {
        const float step = static_cast<float>(now - s.time) / fadeSeconds;
        s.shown = target > s.shown ? std::min(target, s.shown + step) : std::max(target, s.shown - step);
    }
    s.frame = frame;
    s.time = now;
    return s.shown;
}

void WorldOcclusion::Prune(long long frame) {
    if (frame - prunedFrame_ < kPruneEvery) return;
    prunedFrame_ = frame;
    std::erase_if(states_, [frame](const auto& entry) { return entry.second.frame < frame - 1; });
}

}  // namespace hf
