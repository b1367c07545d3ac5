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
// How far past a step's edge its top is probed.
constexpr float kEdgeProbe = 0.05f;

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

Vector3 CharacterMotor::Clip(Vector3 v, const Vector3* planes, int count) {
    for (int i = 0; i < count; ++i) {
        const float into = glm::dot(v, planes[i]);
        if (into < 0.0f) v -= planes[i] * into;
    }
    for (int i = 0; i < count; ++i) {
        if (glm::dot(v, planes[i]) >= -kEpsilon) continue;
        // Two surfaces meet in a crease: only along it is free.
        const Vector3 crease = glm::cross(planes[i], planes[count - 1]);
        const float len = glm::length(crease);
        if (len < kEpsilon) return Vector3(0.0f);
        v = crease / len * glm::dot(v, crease / len);
        break;
    }
    for (int i = 0; i < count; ++i) {
        if (glm::dot(v, planes[i]) < -kEpsilon) return Vector3(0.0f);
    }
    return v;
}

Vector3 CharacterMotor::Recover(Vector3 centre) const {
    for (int i = 0; i < kRecoverIterations; ++i) {
        const auto found = Penetrations(world_, shape_, MakeTransform(centre, Quat::identity), filter_);
        const Penetration* deepest = nullptr;
        for (const Penetration& p : found) {
            if (p.depth > 1e-4f && (!deepest || p.depth > deepest->depth)) deepest = &p;
        }
        if (!deepest) break;
        const Vector3 push = RecoveryPush(centre, found, *deepest);
        if (glm::length(push) < kEpsilon) break;  // squeezed: any way out goes into something
        centre += push;
    }
    return centre;
}

Vector3 CharacterMotor::RecoveryPush(const Vector3& centre, const std::vector<Penetration>& found,
                                     const Penetration& deepest) const {
    // Out of the deepest overlap, but never deeper into another one...
    Vector3 planes[8];
    int count = 0;
    QueryFilter free = filter_;
    for (const Penetration& p : found) {
        free.exclude.push_back(&p.other->object);
        if (&p != &deepest && count < 8) planes[count++] = Vec3::Normalized(p.normal);
    }
    Vector3 push = Clip(Vec3::Normalized(deepest.normal) * (deepest.depth + 1e-4f), planes, count);
    const float len = glm::length(push);
    if (len < kEpsilon) return Vector3(0.0f);
    // ...and swept, so it stops short of what it does not overlap yet (a thin wall behind):
    // a push never carries the capsule through anything.
    RaycastHit hit;
    const Vector3 dir = push / len;
    if (SweepClosest(world_, shape_, MakeTransform(centre, Quat::identity), dir, len + settings_.skinWidth, free, true, hit)) {
        return dir * std::clamp(hit.distance - settings_.skinWidth, 0.0f, len);
    }
    return push;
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
    Vector3 planes[kSlideIterations];
    int planeCount = 0;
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
        const Vector3 n = hit.normal;
        r.flags = r.flags | Classify(n);
        planes[planeCount++] = n;
        // Never back into a surface this move already touched.
        remaining = Clip(SlideAlong(dir * (len - advance), n), planes, planeCount);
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
    if (!Walkable(hit.normal)) {
        // Resting on the edge of the step: only of a step no higher than stepOffset.
        const float feet = centre.y - shape_.getHalfHeight() - shape_.getRadius();
        if (hit.point.y > feet + settings_.stepOffset + kEdgeProbe * 0.2f) return false;
        if (!OnStepEdge(hit, Vec3::Normalized(Horizontal(motion)))) return false;
    }
    out.centre = side.centre - Vec3::up * std::max(hit.distance - settings_.skinWidth, 0.0f);
    out.flags = side.flags | CollisionFlags::Below;
    return true;
}

bool CharacterMotor::OnStepEdge(const RaycastHit& hit, const Vector3& heading) const {
    // Resting on the edge of a step is fine when the step's top just beyond it is walkable;
    // a steep slope has no such top, so it is never climbed this way.
    RaycastHit top;
    const Vector3 probe = hit.point + heading * kEdgeProbe + Vec3::up * kEdgeProbe;
    if (!RayClosest(world_, probe, -Vec3::up, 2.0f * kEdgeProbe, filter_, top)) return false;
    return Walkable(top.normal) && std::fabs(top.point.y - hit.point.y) < kEdgeProbe;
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
