#include "platform/physics/bullet/Queries.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/bullet/WorldImpl.h"

namespace hf::bt {
namespace {

// Sweep hits closer than this to the start are contacts the shape already had.
constexpr float kStartContact = 1e-3f;
// A hit point this close to a box face's plane lies on that face.
constexpr float kFaceTolerance = 0.02f;

// Rays and sweeps keep the nearest hit per collider; a mesh can report several triangles.
class HitSet {
public:
    // A tie keeps the earlier entry: offers at 0.6, 0.4 and 0.4 for one collider store the first,
    // replace it with the second and drop the third.
    void Offer(ColliderBody* c, float fraction, const btVector3& point, const btVector3& normal) {
        auto it = hits_.find(c->serial);
        if (it != hits_.end() && it->second.fraction <= fraction) return;
        hits_[c->serial] = Entry{c, fraction, point, normal};
    }
    std::vector<RaycastHit> Sorted(const Vector3& direction, float distance) const {
        std::vector<RaycastHit> out;
        out.reserve(hits_.size());
        for (const auto& [serial, e] : hits_) out.push_back(ToHit(e, direction, distance));
        // The map yields entries by serial and the stable sort keeps that order among equal
        // distances, so ties resolve to the lower serial.
        std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        return out;
    }

private:
    struct Entry {
        ColliderBody* collider;
        float fraction;
        btVector3 point;
        btVector3 normal;
    };
    static RaycastHit ToHit(const Entry& e, const Vector3& direction, float distance);
    std::map<uint64_t, Entry> hits_;
};

RaycastHit MakeHit(ColliderBody* c, float distance, const Vector3& point, Vector3 normal, const Vector3& direction) {
    RaycastHit h;
    normal = Vec3::Normalized(normal);
    // Triangle normals follow winding; a hit always faces back along the query.
    if (glm::dot(normal, direction) > 0.0f) normal = -normal;
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.collider = c->collider;
    h.gameObject = &c->collider->gameObject();
    return h;
}

RaycastHit HitSet::ToHit(const Entry& e, const Vector3& direction, float distance) {
    // Fractions run from 0 to 1 over the whole query, so 0.25 of a 20-unit ray gives distance 5.
    // This is a true length only when `direction` is a unit vector.
    return MakeHit(e.collider, e.fraction * distance, ToHf(e.point), ToHf(e.normal), direction);
}

class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const QueryFilter& f, const btVector3& from, const btVector3& to, bool all)
        : filter_(f), from_(from), to_(to), all_(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        ColliderBody* c = AsCollider(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return c && filter_.Accepts(*c);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderBody* c = AsCollider(r.m_collisionObject);
        if (!c) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return Add(c, r.m_hitFraction, normal);
    }
    // Bullet's own shape test and the analytic tests both end here, so they share one cut-off and
    // one HitSet.
    btScalar Add(ColliderBody* c, float fraction, const btVector3& normal) {
        if (fraction > m_closestHitFraction) return m_closestHitFraction;
        hits.Offer(c, fraction, from_.lerp(to_, fraction), normal);
        m_collisionObject = &c->object;
        // Lowering the fraction makes later candidates beyond this hit fail the test above. When
        // all hits are wanted it keeps its initial value of 1.
        if (!all_) m_closestHitFraction = fraction;
        return m_closestHitFraction;
    }
    HitSet hits;

private:
    const QueryFilter& filter_;
    btVector3 from_, to_;
    bool all_;
};

enum class Analytic { Hit, Miss, Unsupported };

// Lengths of the first walks of a closest-hit ray (see RayClosest).
constexpr float kClosestReaches[] = {8.0f, 32.0f, 128.0f};
constexpr float kReachSlack = 0.01f;
// Objects in the world from which a closest-hit ray walks in short reaches first.
constexpr int kCrowdedWorld = 512;

// Boxes and spheres are tested exactly here; Bullet's general ray test iterates a support-point
// search per collider, several times slower and a little less exact. A ray starting inside
// misses, as Bullet's does.
Analytic RayBox(const ColliderBody& c, const btVector3& from, const btVector3& to, float& fraction, btVector3& normal) {
    const btTransform& t = c.object.getWorldTransform();
    const btVector3 o = t.invXform(from);
    // The direction is left unnormalized, so the slab parameters below are already fractions of
    // the ray. Transposing the basis inverts it because it is a pure rotation.
    const btVector3 d = t.getBasis().transpose() * (to - from);
    const btVector3 h = ToBt(c.shape.boxHalf);
    // Clips the ray against three pairs of planes, keeping the latest entry and the earliest exit.
    // For half size 1 and a ray from x = -5 to x = 5 through the centre, d is 10, t1 is 0.4 and t2
    // is 0.6, so the hit is at fraction 0.4 with normal -x.
    float tmin = 0.0f, tmax = 1.0f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of planes cannot be divided by d[i]: it either misses
        // outright or is unconstrained on this axis.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return Analytic::Miss;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return Analytic::Miss;
    }
    // No entry plane lies ahead of the start, so the ray began inside the box or on its surface.
    // From the centre of the box above, t1 is negative and never raises tmin.
    if (axis < 0) return Analytic::Miss;
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    fraction = tmin;
    normal = t.getBasis() * n;
    return Analytic::Hit;
}

Analytic RaySphere(const ColliderBody& c, const btVector3& from, const btVector3& to, float& fraction, btVector3& normal) {
    const float r = c.shape.sphereRadius;
    const btVector3 o = from - c.object.getWorldTransform().getOrigin();
    const btVector3 d = to - from;
    // Solves a*t^2 + 2*b*t + k = 0 for the nearer root. With radius 1 and a ray from x = -5 to x =
    // 5 through the centre, a is 100, b is -50 and k is 24; disc is then 100 and t is (50 - 10) /
    // 100 = 0.4.
    const float a = d.dot(d), b = o.dot(d), k = o.dot(o) - r * r;
    // k is zero or less when the start is inside or on the sphere; a is zero for a ray of no
    // length, which would otherwise divide by zero below.
    if (k <= 0.0f || a <= 0.0f) return Analytic::Miss;
    const float disc = b * b - a * k;
    if (disc < 0.0f) return Analytic::Miss;
    const float t = (-b - std::sqrt(disc)) / a;
    if (t < 0.0f || t > 1.0f) return Analytic::Miss;
    fraction = t;
    normal = (o + d * t) / r;
    return Analytic::Hit;
}

// Walks the broadphase along the ray, like Bullet's own ray test, with exact tests for
// boxes and spheres. A walk for the closest hit skips every collider whose bounds the ray enters
// beyond the closest hit so far: nothing in them can be nearer, nor tie.
class BroadphaseRay final : public btBroadphaseRayCallback {
public:
    BroadphaseRay(const btVector3& from, const btVector3& to, RayCallback& results, bool closest)
        : from_(from), to_(to), results_(results), closest_(closest) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        length_ = dir.dot(to - from);
        m_lambda_max = length_;
    }
    // The next walk of the broadphase visits what the first `reach` units of the ray cross;
    // hits are still measured along the whole ray.
    void Reach(float reach) { m_lambda_max = std::min(reach, length_); }
    float length() const { return length_; }
    // Distance along the ray of the closest hit so far (the length when none).
    float closestDistance() const { return results_.m_closestHitFraction * length_; }

    bool process(const btBroadphaseProxy* proxy) override {
        if (results_.m_closestHitFraction == 0.0f) return false;
        if (closest_ && EntersBeyondClosest(*proxy)) return true;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!results_.needsCollision(object->getBroadphaseHandle())) return true;
        ColliderBody* c = AsCollider(object);
        float fraction = 1.0f;
        btVector3 normal;
        Analytic a = Analytic::Unsupported;
        if (c->shape.boxHalf.x > 0.0f) a = RayBox(*c, from_, to_, fraction, normal);
        if (c->shape.sphereRadius > 0.0f) a = RaySphere(*c, from_, to_, fraction, normal);
        if (a == Analytic::Hit) results_.Add(c, fraction, normal);
        if (a != Analytic::Unsupported) return true;
        btTransform fromT, toT;
        fromT.setIdentity();
        toT.setIdentity();
        fromT.setOrigin(from_);
        toT.setOrigin(to_);
        btCollisionWorld::rayTestSingle(fromT, toT, object, object->getCollisionShape(), object->getWorldTransform(),
                                        results_);
        return true;
    }

private:
    // Slack for rounding between the bounds' entry and the hit measured inside them.
    static constexpr float kSlack = 1e-3f;

    // Only collider records are judged by their bounds: a record's bounds are set with its
    // placement, while a dynamic body's may lag a step behind it.
    bool EntersBeyondClosest(const btBroadphaseProxy& proxy) const {
        if (results_.m_closestHitFraction >= 1.0f) return false;
        if (!AsCollider(static_cast<const btCollisionObject*>(proxy.m_clientObject))) return false;
        const btVector3 bounds[2] = {proxy.m_aabbMin, proxy.m_aabbMax};
        btScalar entry = 0.0f;
        if (!btRayAabb2(from_, m_rayDirectionInverse, m_signs, bounds, entry, 0.0f, length_)) return true;
        return entry > closestDistance() + kSlack + closestDistance() * 1e-5f;
    }

    btVector3 from_, to_;
    RayCallback& results_;
    bool closest_;
    float length_ = 0.0f;
};

class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const QueryFilter& f, const btVector3& dir, float distance, bool all, bool skipReceding)
        : filter_(f), dir_(dir), distance_(distance), all_(all), skipReceding_(skipReceding) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        ColliderBody* c = AsCollider(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return c && filter_.Accepts(*c);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderBody* c = AsCollider(r.m_hitCollisionObject);
        if (!c) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Touching at the start while moving away (or along) is no hit. Only then: sweep
        // normals of grazing contacts are too rough to judge hits further on.
        if (skipReceding_ && r.m_hitFraction * distance_ < kStartContact && normal.dot(dir_) > -1e-3f) {
            // The unchanged fraction keeps the sweep open for surfaces farther on. For a 5-unit
            // sweep, a hit at fraction 0.0001 lies 0.0005 from the start and is dropped unless the
            // motion heads into it.
            return m_closestHitFraction;
        }
        // Despite its name, the hit point is treated as a world position: SurfaceNormal moves it
        // into the box's space itself.
        hits.Offer(c, r.m_hitFraction, r.m_hitPointLocal, ToBt(SurfaceNormal(*c, ToHf(r.m_hitPointLocal), ToHf(normal))));
        if (!all_) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
    HitSet hits;

private:
    const QueryFilter& filter_;
    btVector3 dir_;
    float distance_;
    bool all_;
    bool skipReceding_;
};

class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const QueryFilter& f, const btCollisionObject* self) : filter_(f), self_(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        ColliderBody* c = AsCollider(o);
        // OverlapObject may pass an object that is itself in the world, so it must not find
        // itself.
        return o != self_ && c && filter_.Accepts(*c);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet may present the pair in either order, and its normal points toward the second
        // object's opponent, the first. Flipping by order makes the stored normal point from the
        // other collider toward the queried object, the way out that CharacterMotor pushes along.
        const bool selfIsA = w0->getCollisionObject() == self_;
        ColliderBody* other = AsCollider(selfIsA ? w1->getCollisionObject() : w0->getCollisionObject());
        if (!other || cp.getDistance() > 0.0f) return 0;
        Penetration& p = found[other->serial];
        const Vector3 n = ToHf(cp.m_normalWorldOnB) * (selfIsA ? 1.0f : -1.0f);
        // Testing `other` admits the first contact whatever its depth, so exact touching counts.
        // After that only a deeper point replaces it: depths 0.02, 0.05, 0.03 leave 0.05.
        if (!p.other || -cp.getDistance() > p.depth) p = Penetration{other, n, -cp.getDistance()};
        return 0;
    }
    std::map<uint64_t, Penetration> found;

private:
    const QueryFilter& filter_;
    const btCollisionObject* self_;
};

std::vector<ColliderBody*> Colliders(const std::map<uint64_t, Penetration>& found) {
    std::vector<ColliderBody*> out;
    out.reserve(found.size());
    for (const auto& [serial, p] : found) out.push_back(p.other);
    return out;
}

}  // namespace

Vector3 SurfaceNormal(const ColliderBody& c, const Vector3& point, const Vector3& rough) {
    // Sweep normals come from an iterative search and wobble by a degree or two on grazing
    // contacts (a capsule sliding along a wall), enough to steer a slide into the wall. On a
    // box face the true normal is known.
    if (c.shape.boxHalf.x <= 0.0f) return rough;
    const btTransform& t = c.object.getWorldTransform();
    const btVector3 local = t.invXform(ToBt(point));
    const btVector3 half = ToBt(c.shape.boxHalf);
    int face = -1;
    for (int i = 0; i < 3; ++i) {
        // The point must lie near exactly one pair of faces. With half sizes of 1 the limit is
        // 0.98, so local (0.99, 0.3, 0) picks the +x face, while (0.99, 0.985, 0) is near two and
        // keeps the rough normal.
        if (std::fabs(local[i]) < half[i] - kFaceTolerance) continue;
        if (face >= 0) return rough;  // an edge or a corner
        face = i;
    }
    if (face < 0) return rough;
    btVector3 n(0, 0, 0);
    n[face] = local[face] > 0 ? 1.0f : -1.0f;
    const Vector3 world = ToHf(t.getBasis() * n);
    // The face normal is trusted only within about 45 degrees of the swept one; a larger
    // disagreement suggests the wrong face was picked.
    return glm::dot(world, Vec3::Normalized(rough)) > 0.7f ? world : rough;
}

bool QueryFilter::Accepts(const ColliderBody& c) const {
    if (!c.collider) return false;
    if (!triggers && c.collider->isTrigger()) return false;
    if (std::find(exclude.begin(), exclude.end(), &c.object) != exclude.end()) return false;
    const int layer = c.collider->gameObject().layer();
    // A matrix layer of 0 or more replaces the mask entirely: `mask` is then not consulted.
    if (matrixLayer >= 0) return Physics::settings().Collides(matrixLayer, layer);
    return LayerMask::Contains(mask, layer);
}

// Shortens a query to what can matter: the distance to the farthest corner of the world's bounds,
// plus padding and one unit. An infinite maxDistance thus becomes finite, which the end-point
// arithmetic needs. For bounds of -10 to 10 seen from the origin with padding 0.5, the limit is
// about 18.8, and a maxDistance of 5 stays 5.
float Reach(const WorldImpl& world, const Vector3& origin, float maxDistance, float padding) {
    btVector3 lo, hi;
    world.Bounds(lo, hi);
    float far = 0.0f;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose low or high per axis: i = 5 gives high x, low y, high z.
        const Vector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        far = std::max(far, glm::length(corner - origin));
    }
    return std::min(maxDistance, far + padding + 1.0f);
}

bool RayClosest(WorldImpl& world, const Vector3& origin, const Vector3& direction, float distance,
                const QueryFilter& filter, RaycastHit& hit) {
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction * distance);
    RayCallback cb(filter, from, to, false);
    BroadphaseRay walk(from, to, cb, true);
    // Short walks first: once the closest hit lies well inside the part walked, nothing beyond
    // it can be nearer, and a long ray through a crowd need not visit all it crosses. In a world
    // of few objects a long walk is cheap, and short ones first would only add walks.
    bool settled = false;
    if (world.world().getNumCollisionObjects() >= kCrowdedWorld) {
        for (float reach : kClosestReaches) {
            if (reach >= walk.length()) break;
            walk.Reach(reach);
            world.world().getBroadphase()->rayTest(from, to, walk);
            // What this walk left out has bounds the ray enters beyond `reach`.
            if (walk.closestDistance() < reach - kReachSlack) {
                settled = true;
                break;
            }
        }
    }
    if (!settled) {
        walk.Reach(walk.length());
        world.world().getBroadphase()->rayTest(from, to, walk);
    }
    auto hits = cb.hits.Sorted(direction, distance);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> RayAll(WorldImpl& world, const Vector3& origin, const Vector3& direction, float distance,
                               const QueryFilter& filter) {
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction * distance);
    RayCallback cb(filter, from, to, true);
    BroadphaseRay walk(from, to, cb, false);
    world.world().getBroadphase()->rayTest(from, to, walk);
    return cb.hits.Sorted(direction, distance);
}

bool SweepClosest(const WorldImpl& world, const btConvexShape& shape, const btTransform& start,
                  const Vector3& direction, float distance, const QueryFilter& filter, bool skipReceding,
                  RaycastHit& hit) {
    btTransform end = start;
    // Only the origin moves, so the shape keeps its starting rotation throughout the sweep.
    end.setOrigin(start.getOrigin() + ToBt(direction * distance));
    SweepCallback cb(filter, ToBt(direction), distance, false, skipReceding);
    world.world().convexSweepTest(&shape, start, end, cb);
    auto hits = cb.hits.Sorted(direction, distance);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> SweepAll(const WorldImpl& world, const btConvexShape& shape, const btTransform& start,
                                 const Vector3& direction, float distance, const QueryFilter& filter) {
    btTransform end = start;
    end.setOrigin(start.getOrigin() + ToBt(direction * distance));
    // Receding contacts are kept here, so colliders touched at the very start are reported even
    // when the shape is leaving them. ContactTracker relies on this sweep for fast movers' trigger
    // pairs.
    SweepCallback cb(filter, ToBt(direction), distance, true, false);
    world.world().convexSweepTest(&shape, start, end, cb);
    return cb.hits.Sorted(direction, distance);
}

std::vector<Penetration> Penetrations(WorldImpl& world, btCollisionShape& shape, const btTransform& placement,
                                      const QueryFilter& filter) {
    // The probe is a temporary that is never added to the world; it borrows `shape`, which must
    // stay alive during the call.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(placement);
    OverlapCallback cb(filter, &probe);
    world.world().contactTest(&probe, cb);
    std::vector<Penetration> out;
    for (const auto& [serial, p] : cb.found) out.push_back(p);
    return out;
}

std::vector<ColliderBody*> Overlap(WorldImpl& world, btCollisionShape& shape, const btTransform& placement,
                                   const QueryFilter& filter) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(placement);
    OverlapCallback cb(filter, &probe);
    world.world().contactTest(&probe, cb);
    return Colliders(cb.found);
}

// Tests the object with its own shape and transform, so no probe is needed.
std::vector<ColliderBody*> OverlapObject(WorldImpl& world, btCollisionObject& object, const QueryFilter& filter) {
    OverlapCallback cb(filter, &object);
    world.world().contactTest(&object, cb);
    return Colliders(cb.found);
}

}  // namespace hf::bt
