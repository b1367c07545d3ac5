#pragma once
// Move-and-slide of an upright capsule through a world, built on capsule sweeps. Internal;
// CharacterController is the component that uses it. Positions are capsule centres.
#include "platform/physics/CharacterController.h"
#include <vector>

#include "platform/physics/bullet/Queries.h"

namespace hf::bt {

struct MotorSettings {
    float skinWidth = 0.08f;
    float slopeLimit = 45.0f;  // degrees from up
    float stepOffset = 0.3f;
};

struct MotorResult {
    Vector3 centre{0.0f};
    CollisionFlags flags = CollisionFlags::None;
};

class CharacterMotor {
public:
    // `shape` is the capsule, `filter` what it may touch (it must exclude the capsule itself).
    CharacterMotor(WorldImpl& world, btCapsuleShape& shape, QueryFilter filter, MotorSettings settings);

    // Pushes the capsule out of what it overlaps (a few passes, deepest overlap first), never
    // deeper into another overlap and never through a collider it does not overlap.
    Vector3 Recover(Vector3 centre) const;
    // `wasGrounded`: the previous move touched the ground (steps are taken only then).
    MotorResult Move(const Vector3& centre, const Vector3& motion, bool wasGrounded) const;

private:
    Vector3 RecoveryPush(const Vector3& centre, const std::vector<Penetration>& found, const Penetration& deepest) const;
    MotorResult Slide(Vector3 centre, const Vector3& motion) const;
    bool TryStep(const Vector3& centre, const Vector3& motion, MotorResult& out) const;
    bool OnStepEdge(const RaycastHit& hit, const Vector3& heading) const;
    bool Sweep(const Vector3& centre, const Vector3& direction, float distance, RaycastHit& hit) const;
    // Removes what `v` has against any of the planes; zero when they leave no way.
    static Vector3 Clip(Vector3 v, const Vector3* planes, int count);
    Vector3 SlideAlong(const Vector3& remaining, const Vector3& normal) const;
    bool Walkable(const Vector3& normal) const;

    WorldImpl& world_;
    btCapsuleShape& shape_;
    QueryFilter filter_;
    MotorSettings settings_;
    float minWalkableY_;
};

}  // namespace hf::bt
