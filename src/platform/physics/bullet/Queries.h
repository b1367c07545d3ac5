#pragma once
// Ray, sweep and overlap queries against a world's collider objects (never the compound
// objects of dynamic bodies). Internal: the public API is PhysicsWorld / Physics.
#include <vector>

#include "platform/core/Layers.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/bullet/Records.h"

namespace hf::bt {

class WorldImpl;

struct QueryFilter {
    LayerMaskBits mask = LayerMask::Everything;
    bool triggers = true;
    // When set (0..31), the collision matrix row of this layer selects instead of `mask`.
    int matrixLayer = -1;
    std::vector<const btCollisionObject*> exclude;

    bool Accepts(const ColliderBody& c) const;
};

struct Penetration {
    ColliderBody* other = nullptr;
    Vector3 normal{0.0f};  // pushes the query shape out
    float depth = 0.0f;    // positive while overlapping
};

// How far an "unlimited" query needs to reach from `origin` to pass everything in the world.
float Reach(const WorldImpl& world, const Vector3& origin, float maxDistance, float padding);

// `direction` must be normalised.
bool RayClosest(WorldImpl& world, const Vector3& origin, const Vector3& direction, float distance,
                const QueryFilter& filter, RaycastHit& hit);
std::vector<RaycastHit> RayAll(WorldImpl& world, const Vector3& origin, const Vector3& direction, float distance,
                               const QueryFilter& filter);

// `skipReceding` ignores contacts at the start that the shape moves away from or along (a
// resting character leaving a floor).
bool SweepClosest(const WorldImpl& world, const btConvexShape& shape, const btTransform& start,
                  const Vector3& direction, float distance, const QueryFilter& filter, bool skipReceding,
                  RaycastHit& hit);
std::vector<RaycastHit> SweepAll(const WorldImpl& world, const btConvexShape& shape, const btTransform& start,
                                 const Vector3& direction, float distance, const QueryFilter& filter);

// Colliders overlapping `shape` placed at `placement`, in registration order.
std::vector<ColliderBody*> Overlap(WorldImpl& world, btCollisionShape& shape, const btTransform& placement,
                                   const QueryFilter& filter);
// The exact normal of a box face at `point` when it lies on one face; `rough` otherwise.
Vector3 SurfaceNormal(const ColliderBody& c, const Vector3& point, const Vector3& rough);
// Colliders overlapping a collider object that is in the world (it never reports itself).
std::vector<ColliderBody*> OverlapObject(WorldImpl& world, btCollisionObject& object, const QueryFilter& filter);
// Overlaps with depth, for pushing a shape out.
std::vector<Penetration> Penetrations(WorldImpl& world, btCollisionShape& shape, const btTransform& placement,
                                      const QueryFilter& filter);

}  // namespace hf::bt
