/*
 * Answers ray, sweep and overlap queries for one scene and forwards stepping and registration to
 * the WorldImpl it owns. A cast first goes through Prepare, which rejects unusable input and
 * yields a unit direction and a distance; it then runs as a plain ray, or as a temporary Bullet
 * shape handed to SweepFirst or SweepEvery. Overlap queries check their own input, and the
 * yes-or-no checks only ask whether the overlap list is empty. Step finishes the simulation before
 * any callback is dispatched.
 */
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/core/Profiler.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/bullet/Queries.h"
#include "platform/physics/bullet/WorldImpl.h"

namespace hf {
namespace {

// UseGlobal is resolved when the query runs, so changing the setting affects the next query
// without touching the world.
bool Triggers(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) return Physics::settings().queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}

bt::QueryFilter Filter(LayerMaskBits mask, QueryTriggerInteraction q) {
    bt::QueryFilter f;
    f.mask = mask;
    f.triggers = Triggers(q);
    return f;
}

// Normalises the direction and turns an unlimited distance into one that spans the world.
bool Prepare(const bt::WorldImpl& world, const Vector3& origin, const Vector3& direction, float maxDistance,
             float padding, Vector3& dir, float& distance) {
    const float len = glm::length(direction);
    // The comparisons are negated so that NaN fails them too. An infinite direction passes the
    // length test, which is why finiteness is checked separately; an infinite maxDistance is
    // allowed and left to Reach.
    if (!(len > 1e-8f) || !(maxDistance > 0.0f) || !bt::Finite(origin) || !bt::Finite(direction)) return false;
    if (!std::isfinite(padding)) return false;
    // A direction of (0, 0, 2) becomes (0, 0, 1), so hit distances are in world units and not
    // multiples of the caller's vector.
    dir = direction / len;
    distance = bt::Reach(world, origin, maxDistance, padding);
    return distance > 0.0f;
}

// Bullet's capsule is centred on its origin and runs along Y, so it is moved to the midpoint and
// turned from up to the segment's axis. For (0, 0, 0) and (0, 0, 4) the centre is (0, 0, 2) and up
// turns to +Z. Coinciding points have no axis to divide out and keep the identity rotation.
btTransform CapsulePlacement(const Vector3& p1, const Vector3& p2) {
    const Vector3 axis = p2 - p1;
    const float len = glm::length(axis);
    const Quaternion q = len > 1e-6f ? Quat::FromToRotation(Vec3::up, axis / len) : Quat::identity;
    return bt::MakeTransform((p1 + p2) * 0.5f, q);
}

// Bullet's height is the distance between the hemisphere centres, without the caps: points 2 apart
// with radius 0.5 give height 2 and a total length of 3. Coinciding points give a sphere, and a
// zero or negative radius is raised to 1e-4.
btCapsuleShape MakeCapsule(const Vector3& p1, const Vector3& p2, float radius) {
    return btCapsuleShape(std::max(radius, 1e-4f), glm::length(p2 - p1));
}

// Single hit: colliders the shape starts in do not count.
bool SweepFirst(bt::WorldImpl& world, btConvexShape& shape, const btTransform& start, const Vector3& dir, float dist,
                bt::QueryFilter filter, RaycastHit& hit) {
    // The filter is this call's own copy, so the exclusions end with the sweep. Without them a
    // collider around the start could be reported as the closest hit and hide the one ahead.
    for (bt::ColliderBody* c : bt::Overlap(world, shape, start, filter)) filter.exclude.push_back(&c->object);
    return bt::SweepClosest(world, shape, start, dir, dist, filter, false, hit);
}

// All hits: colliders the shape starts in come first, at distance 0.
std::vector<RaycastHit> SweepEvery(bt::WorldImpl& world, btConvexShape& shape, const btTransform& start,
                                   const Vector3& dir, float dist, bt::QueryFilter filter) {
    std::vector<RaycastHit> out;
    for (bt::ColliderBody* c : bt::Overlap(world, shape, start, filter)) {
        // Excluded from the sweep below, so a collider that is already reported at distance 0
        // cannot appear a second time.
        filter.exclude.push_back(&c->object);
        RaycastHit h;
        // An initial overlap has no single contact point, so the shape's centre at the start
        // stands in for it, with the reversed direction as normal.
        h.point = bt::ToHf(start.getOrigin());
        h.normal = -dir;
        h.distance = 0.0f;
        h.collider = c->collider;
        h.gameObject = &c->collider->gameObject();
        out.push_back(h);
    }
    // Appended after the overlaps, which keeps the distance-0 entries at the front.
    for (const RaycastHit& h : bt::SweepAll(world, shape, start, dir, dist, filter)) out.push_back(h);
    return out;
}

std::vector<Collider*> ToColliders(const std::vector<bt::ColliderBody*>& found) {
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (bt::ColliderBody* c : found) out.push_back(c->collider);
    return out;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<bt::WorldImpl>()) {}

// Defined here because the header only forward-declares WorldImpl, and unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           LayerMaskBits mask, QueryTriggerInteraction triggers) const {
    Vector3 dir;
    float dist;
    // On rejected input the method returns before the query, leaving the caller's hit as it was.
    if (!Prepare(*impl_, origin, direction, maxDistance, 0.0f, dir, dist)) return false;
    return bt::RayClosest(*impl_, origin, dir, dist, Filter(mask, triggers), hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 LayerMaskBits mask, QueryTriggerInteraction triggers) const {
    Vector3 dir;
    float dist;
    if (!Prepare(*impl_, origin, direction, maxDistance, 0.0f, dir, dist)) return {};
    return bt::RayAll(*impl_, origin, dir, dist, Filter(mask, triggers));
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, LayerMaskBits mask, QueryTriggerInteraction triggers) const {
    Vector3 dir;
    float dist;
    // The radius goes in as padding so that the reach allows for the sphere's size; a NaN or
    // infinite radius is rejected there, before a shape is built from it.
    if (!Prepare(*impl_, origin, direction, maxDistance, radius, dir, dist)) return false;
    btSphereShape sphere(std::max(radius, 1e-4f));
    return SweepFirst(*impl_, sphere, bt::MakeTransform(origin, Quat::identity), dir, dist, Filter(mask, triggers), hit);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                    float maxDistance, LayerMaskBits mask,
                                                    QueryTriggerInteraction triggers) const {
    Vector3 dir;
    float dist;
    if (!Prepare(*impl_, origin, direction, maxDistance, radius, dir, dist)) return {};
    btSphereShape sphere(std::max(radius, 1e-4f));
    return SweepEvery(*impl_, sphere, bt::MakeTransform(origin, Quat::identity), dir, dist, Filter(mask, triggers));
}

bool PhysicsWorld::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                               RaycastHit& hit, float maxDistance, LayerMaskBits mask,
                               QueryTriggerInteraction triggers) const {
    Vector3 dir;
    float dist;
    // Measured from the midpoint, the capsule extends half the segment plus the radius, so the
    // whole segment plus the radius is a generous allowance: points 2 apart with radius 0.5 give
    // 2.5 where 1.5 is the real extent. The sum also carries a non-finite radius into Prepare's
    // check.
    const float padding = radius + glm::length(point2 - point1);
    // The midpoint serves as origin because CapsulePlacement puts the shape's centre there.
    if (!Prepare(*impl_, (point1 + point2) * 0.5f, direction, maxDistance, padding, dir, dist)) return false;
    btCapsuleShape capsule = MakeCapsule(point1, point2, radius);
    return SweepFirst(*impl_, capsule, CapsulePlacement(point1, point2), dir, dist, Filter(mask, triggers), hit);
}

std::vector<RaycastHit> PhysicsWorld::CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                     const Vector3& direction, float maxDistance, LayerMaskBits mask,
                                                     QueryTriggerInteraction triggers) const {
    Vector3 dir;
    float dist;
    const float padding = radius + glm::length(point2 - point1);
    if (!Prepare(*impl_, (point1 + point2) * 0.5f, direction, maxDistance, padding, dir, dist)) return {};
    btCapsuleShape capsule = MakeCapsule(point1, point2, radius);
    return SweepEvery(*impl_, capsule, CapsulePlacement(point1, point2), dir, dist, Filter(mask, triggers));
}

bool PhysicsWorld::CheckCapsule(const Vector3& start, const Vector3& end, float radius, LayerMaskBits mask,
                                QueryTriggerInteraction triggers) const {
    // Passes its own mask on, so the default here stays kDefaultRaycastLayers and not the wider
    // default of OverlapCapsule.
    return !OverlapCapsule(start, end, radius, mask, triggers).empty();
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                                    LayerMaskBits mask, QueryTriggerInteraction triggers) const {
    // Overlaps have no direction or distance and skip Prepare, so bad coordinates have to be
    // stopped here.
    if (!bt::Finite(point0) || !bt::Finite(point1) || !std::isfinite(radius)) return {};
    btCapsuleShape capsule = MakeCapsule(point0, point1, radius);
    return ToColliders(bt::Overlap(*impl_, capsule, CapsulePlacement(point0, point1), Filter(mask, triggers)));
}

bool PhysicsWorld::CheckSphere(const Vector3& position, float radius, LayerMaskBits mask,
                               QueryTriggerInteraction triggers) const {
    return !OverlapSphere(position, radius, mask, triggers).empty();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, LayerMaskBits mask,
                                                   QueryTriggerInteraction triggers) const {
    if (!bt::Finite(position) || !std::isfinite(radius)) return {};
    btSphereShape sphere(std::max(radius, 1e-4f));
    return ToColliders(bt::Overlap(*impl_, sphere, bt::MakeTransform(position, Quat::identity), Filter(mask, triggers)));
}

bool PhysicsWorld::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                            LayerMaskBits mask, QueryTriggerInteraction triggers) const {
    return !OverlapBox(center, halfExtents, orientation, mask, triggers).empty();
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, LayerMaskBits mask,
                                                QueryTriggerInteraction triggers) const {
    if (!bt::Finite(center) || !bt::Finite(halfExtents)) return {};
    // Signs are dropped and flat sides get a minimum thickness: (-1, 2, 0) becomes (1, 2, 1e-4).
    btBoxShape box(bt::ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
    // The margin shrinks with the thinnest side so that it does not swallow a thin box: a half
    // extent of 0.03 gives 0.006, and from 0.05 upwards it stays at 0.01.
    box.setMargin(std::min(0.01f, 0.2f * std::min({std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z), 0.2f})));
    return ToColliders(bt::Overlap(*impl_, box, bt::MakeTransform(center, orientation), Filter(mask, triggers)));
}

void PhysicsWorld::SyncTransforms() { impl_->SyncTransforms(); }

void PhysicsWorld::Step(float dt) {
    HF_PROFILE_SCOPE("physics step");
    // Settings are fetched at each step, so changed gravity or iterations apply from the next one.
    impl_->Step(dt, Physics::settings());
    HF_PROFILE_SCOPE("trigger callbacks");
    // Has to follow the simulation, so that callbacks see this step's contacts and the Transforms
    // already written back.
    impl_->contacts().Dispatch(*impl_);
}

// Builds a new list on each call, so later registrations do not alter a list the caller holds; the
// Collider pointers in it are not owned.
std::vector<Collider*> PhysicsWorld::colliders() const {
    std::vector<Collider*> out;
    out.reserve(impl_->colliders().size());
    for (const auto& c : impl_->colliders()) out.push_back(c->collider);
    return out;
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders().size()); }

int PhysicsWorld::triggerPairCount() const { return impl_->contacts().triggerPairCount(); }

void PhysicsWorld::Register(Collider& collider) { impl_->Add(collider); }
void PhysicsWorld::Unregister(Collider& collider) { impl_->Remove(collider); }
void PhysicsWorld::Register(Rigidbody& body) { impl_->Add(body); }
void PhysicsWorld::Unregister(Rigidbody& body) { impl_->Remove(body); }

}  // namespace hf
