#include "platform/physics/bullet/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet/WorldImpl.h"

namespace hf::bt {
namespace {

constexpr int kSlideIterations = 5;
constexpr int kRecoverIterations = 4;
constexpr float kEpsilon = 1e-5f;
// A contact whose normal leans this far from horizontal counts as floor or ceiling.
constexpr float kCapNormalY = 0.05f;

CollisionFlags Classify(const Vector3& n) {
    if (n.y > kCapNormalY) return CollisionFlags::Below;
    if (n.y < -kCapNormalY) return CollisionFlags::Above;
    return CollisionFlags::Sides;
}

Vector3 Horizontal(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }

}  // namespace

CharacterMotor::CharacterMotor(WorldImpl& world, btCapsuleShape& shape, QueryFilter filter, MotorSettings settings)
    : world_(world), shape_(shape), filter_(std::move(filter)), settings_(settings),
      minWalkableY_(std::cos(std::clamp(settings.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad) - 1e-4f) {
    filter_.triggers = false;
}

bool CharacterMotor::Walkable(const Vector3& n) const { return n.y >= minWalkableY_; }

bool CharacterMotor::Sweep(const Vector3& centre, const Vector3& direction, float distance, RaycastHit& hit) const {
    return SweepClosest(world_, shape_, MakeTransform(centre, Quat::identity), direction, distance, filter_, true, hit);
}

Vector3 CharacterMotor::Recover(Vector3 centre) const {
    for (int i = 0; i < kRecoverIterations; ++i) {
        const auto found = Penetrations(world_, shape_, MakeTransform(centre, Quat::identity), filter_);
        const Penetration* deepest = nullptr;
        for (const Penetration& p : found) {
            if (p.depth > 1e-4f && (!deepest || p.depth > deepest->depth)) deepest = &p;
        }
        if (!deepest) break;
        centre += Vec3::Normalized(deepest->normal) * (deepest->depth + 1e-4f);
    }
    return centre;
}

Vector3 CharacterMotor::SlideAlong(const Vector3& remaining, const Vector3& n) const {
    Vector3 along = remaining - n * glm::dot(remaining, n);
    if (n.y > kCapNormalY && !Walkable(n) && along.y > 0.0f) {
        // Too steep to climb: treat it as a wall for the horizontal part, keep the vertical.
        const Vector3 flat = Horizontal(n);
        const float len = glm::length(flat);
        if (len < kEpsilon) return Vector3(0.0f);
        const Vector3 wall = flat / len;
        along = remaining - wall * glm::dot(remaining, wall);
    }
    return along;
}

MotorResult CharacterMotor::Slide(Vector3 centre, const Vector3& motion) const {
    MotorResult r;
    Vector3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float len = glm::length(remaining);
        if (len < kEpsilon) break;
        const Vector3 dir = remaining / len;
        RaycastHit hit;
        if (!Sweep(centre, dir, len + settings_.skinWidth, hit)) {
            centre += remaining;
            break;
        }
        // Stop skinWidth short of the surface, measured along its normal.
        const float approach = std::max(-glm::dot(dir, hit.normal), 0.2f);
        const float advance = std::clamp(hit.distance - settings_.skinWidth / approach, 0.0f, len);
        centre += dir * advance;
        r.flags = r.flags | Classify(hit.normal);
        remaining = SlideAlong(dir * (len - advance), hit.normal);
        if (glm::dot(remaining, motion) <= 0.0f) break;
    }
    r.centre = centre;
    return r;
}

bool CharacterMotor::TryStep(const Vector3& centre, const Vector3& motion, MotorResult& out) const {
    RaycastHit hit;
    float climb = settings_.stepOffset;
    if (Sweep(centre, Vec3::up, climb + settings_.skinWidth, hit)) climb = std::max(hit.distance - settings_.skinWidth, 0.0f);
    if (climb < 1e-3f) return false;
    const MotorResult side = Slide(centre + Vec3::up * climb, Horizontal(motion));
    const float drop = climb + std::max(-motion.y, 0.0f);
    if (!Sweep(side.centre, -Vec3::up, drop + settings_.skinWidth, hit)) return false;
    if (!Walkable(hit.normal)) return false;
    out.centre = side.centre - Vec3::up * std::max(hit.distance - settings_.skinWidth, 0.0f);
    out.flags = side.flags | CollisionFlags::Below;
    return true;
}

MotorResult CharacterMotor::Move(const Vector3& centre, const Vector3& motion, bool wasGrounded) const {
    const MotorResult plain = Slide(centre, motion);
    const Vector3 horizontal = Horizontal(motion);
    const float wanted = glm::length(horizontal);
    const bool mayStep = settings_.stepOffset > 0.0f && wanted > 1e-4f && motion.y <= 1e-4f &&
                         (wasGrounded || HasFlag(plain.flags, CollisionFlags::Below));
    if (!mayStep) return plain;
    const Vector3 heading = horizontal / wanted;
    const float plainProgress = glm::dot(plain.centre - centre, heading);
    if (plainProgress >= wanted - 1e-3f) return plain;
    MotorResult stepped;
    if (TryStep(centre, motion, stepped) && glm::dot(stepped.centre - centre, heading) > plainProgress + 1e-3f) {
        return stepped;
    }
    return plain;
}

}  // namespace hf::bt
