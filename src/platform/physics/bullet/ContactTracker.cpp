#include "platform/physics/bullet/ContactTracker.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <algorithm>
#include <array>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/Queries.h"
#include "platform/physics/bullet/SphereOverlap.h"
#include "platform/physics/bullet/WorldImpl.h"

namespace hf::bt {
namespace {

// Manifold points closer than this count as touching.
constexpr float kTouchDistance = 0.01f;

bool CollidesWith(const PhysicsSettings& s, const ColliderBody& a, const ColliderBody& b) {
    return s.Collides(a.collider->gameObject().layer(), b.collider->gameObject().layer());
}

ColliderBody* ContactCollider(const btCollisionObject* o, int childIndex) {
    if (ColliderBody* c = AsCollider(o)) return c;
    RigidbodyBody* b = AsBody(o);
    if (!b || b->children.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size())) return b->children[static_cast<size_t>(childIndex)];
    return b->children.size() == 1 ? b->children.front() : nullptr;
}

Vector3 VelocityOf(const ColliderBody& c) { return c.body ? c.body->preStepVelocity : Vector3(0.0f); }

// Calls `f` on every live component of the object, as the list stood when the call began.
template <class F>
void ForEachLiveComponent(GameObject& object, F&& f) {
    // Objects carry a handful of components; the ids fit on the stack.
    constexpr size_t kInline = 16;
    std::array<ObjectId, kInline> inlineIds;
    std::vector<ObjectId> heapIds;
    const size_t n = object.components().size();
    ObjectId* ids = inlineIds.data();
    if (n > kInline) {
        heapIds.resize(n);
        ids = heapIds.data();
    }
    for (size_t i = 0; i < n; ++i) ids[i] = object.components()[i]->id();
    for (size_t i = 0; i < n; ++i) {
        auto* c = dynamic_cast<Component*>(Object::Resolve(ids[i]));
        if (c && c->isActiveAndEnabled()) f(*c);
    }
}

Collision MakeCollision(const ContactEvent& e, const ColliderBody& self, const ColliderBody& other, bool selfIsA) {
    Collision col;
    col.collider = other.collider;
    col.gameObject = &other.collider->gameObject();
    col.rigidbody = other.body ? other.body->rigidbody : nullptr;
    const float sign = selfIsA ? 1.0f : -1.0f;
    for (const ContactSample& s : e.data.samples) {
        col.contacts.push_back(ContactPoint{s.point, s.normalTowardA * sign, s.separation, self.collider, other.collider});
    }
    const Vector3 selfVel = selfIsA ? e.data.velocityA : e.data.velocityB;
    const Vector3 otherVel = selfIsA ? e.data.velocityB : e.data.velocityA;
    col.relativeVelocity = otherVel - selfVel;
    col.impulse = e.data.impulseOnA * sign;
    return col;
}

void Deliver(const ContactEvent& e, const ColliderBody& self, const ColliderBody& other) {
    Collider& otherCollider = *other.collider;
    const bool selfIsA = self.serial == e.key.a;
    GameObject& object = self.collider->gameObject();
    switch (e.kind) {
        case EventKind::TriggerEnter: ForEachLiveComponent(object, [&](Component& c) { c.OnTriggerEnter(otherCollider); }); break;
        case EventKind::TriggerStay: ForEachLiveComponent(object, [&](Component& c) { c.OnTriggerStay(otherCollider); }); break;
        case EventKind::TriggerExit: ForEachLiveComponent(object, [&](Component& c) { c.OnTriggerExit(otherCollider); }); break;
        case EventKind::CollisionEnter: {
            const Collision col = MakeCollision(e, self, other, selfIsA);
            ForEachLiveComponent(object, [&](Component& c) { c.OnCollisionEnter(col); });
            break;
        }
        case EventKind::CollisionStay: {
            const Collision col = MakeCollision(e, self, other, selfIsA);
            ForEachLiveComponent(object, [&](Component& c) { c.OnCollisionStay(col); });
            break;
        }
        case EventKind::CollisionExit: {
            const Collision col = MakeCollision(e, self, other, selfIsA);
            ForEachLiveComponent(object, [&](Component& c) { c.OnCollisionExit(col); });
            break;
        }
    }
}

// Trigger pairs: both lists sorted by key, no data.
void DiffPairs(const std::vector<PairKey>& now, std::vector<PairKey>& previous, std::vector<ContactEvent>& out) {
    for (const PairKey& key : now) {
        const bool was = std::binary_search(previous.begin(), previous.end(), key);
        out.push_back(ContactEvent{was ? EventKind::TriggerStay : EventKind::TriggerEnter, key, {}});
    }
    for (const PairKey& key : previous) {
        if (!std::binary_search(now.begin(), now.end(), key)) out.push_back(ContactEvent{EventKind::TriggerExit, key, {}});
    }
    previous.assign(now.begin(), now.end());
}

// The narrow phase of a trigger query: any point at or inside contact counts.
class TouchCallback final : public btCollisionWorld::ContactResultCallback {
public:
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0.0f) touching = true;
        return 0;
    }
    bool touching = false;
};

enum class Quick { Apart, Inside, Unsure };

// Most trigger pairs are plainly apart or plainly one inside the other (a body standing in a
// zone). GJK on the convex shapes' cores (each shape less its margin) tells those two cases
// without the penetration-depth search of the full contact test, which a trigger has no use
// for; only pairs near touching get the full test, so the answer stays the same.
Quick QuickTouch(const ColliderBody& a, const ColliderBody& b) {
    const btCollisionShape* shapeA = a.object.getCollisionShape();
    const btCollisionShape* shapeB = b.object.getCollisionShape();
    if (!shapeA || !shapeB || !shapeA->isConvex() || !shapeB->isConvex()) return Quick::Unsure;
    const auto* convexA = static_cast<const btConvexShape*>(shapeA);
    const auto* convexB = static_cast<const btConvexShape*>(shapeB);
    const btTransform& placeA = a.object.getWorldTransform();
    const btTransform& placeB = b.object.getWorldTransform();
    btVector3 guess = placeB.getOrigin() - placeA.getOrigin();
    if (guess.length2() < 1e-12f) guess = btVector3(1, 0, 0);
    btGjkEpaSolver2::sResults r;
    if (!btGjkEpaSolver2::Distance(convexA, placeA, convexB, placeB, guess, r)) {
        return r.status == btGjkEpaSolver2::sResults::Penetrating ? Quick::Inside : Quick::Unsure;
    }
    // Sharp box corners reach past the rounded core-plus-margin: twice the margins is safe.
    const float margins = convexA->getMargin() + convexB->getMargin();
    return r.distance > 2.0f * margins + 1e-3f ? Quick::Apart : Quick::Unsure;
}

// Whether `query` (a trigger) touches `other`, tested with the query's shape first.
bool Touches(WorldImpl& world, ColliderBody& query, ColliderBody& other) {
    // A sphere's answer is exact and cheapest; other convex pairs try GJK on the cores next.
    if (const auto touch = SphereTouches(query.object, other.object)) return *touch;
    switch (QuickTouch(query, other)) {
        case Quick::Apart: return false;
        case Quick::Inside: return true;
        case Quick::Unsure: break;
    }
    TouchCallback cb;
    world.world().contactPairTest(&query.object, &other.object, cb);
    return cb.touching;
}

bool Unchanged(const ColliderBody& c) { return !c.changedSinceDetect && !c.collider->fastMover(); }

template <class Map, class Keys>
void Diff(const Map& now, Keys& previous, EventKind enter, EventKind stay, EventKind exit, std::vector<ContactEvent>& out) {
    for (const auto& entry : now) {
        const PairKey& key = entry.first;
        out.push_back(ContactEvent{previous.count(key) ? stay : enter, key, entry.second});
    }
    for (const PairKey& key : previous) {
        if (!now.count(key)) out.push_back(ContactEvent{exit, key, {}});
    }
    previous.clear();
    for (const auto& entry : now) previous.insert(entry.first);
}

}  // namespace

PairKey MakeKey(uint64_t x, uint64_t y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }

void ContactTracker::Detect(WorldImpl& world, const PhysicsSettings& settings) {
    Forget();
    events_.clear();
    DetectTriggers(world, settings);
    DetectCollisions(world);
}

void ContactTracker::DetectTriggers(WorldImpl& world, const PhysicsSettings& settings) {
    now_.clear();
    world.triggerPairs().ForEachCandidate([&](ColliderBody& x, ColliderBody& y) {
        const PairKey key = MakeKey(x.serial, y.serial);
        // Two colliders that stayed as they were touch as they did: a cloud resting on the
        // floor costs nothing per step. Fast movers are always tested, since their last answer
        // may have come from a sweep.
        if (Unchanged(x) && Unchanged(y)) {
            if (std::binary_search(triggers_.begin(), triggers_.end(), key)) now_.push_back(key);
            return;
        }
        // A trigger–trigger pair is tested from both sides, as either trigger's own query would.
        if ((x.trigger && Touches(world, x, y)) || (y.trigger && Touches(world, y, x))) now_.push_back(key);
    });
    for (const auto& rec : world.colliders()) {
        if (rec->inWorld && rec->collider->fastMover()) SweepPath(world, *rec, settings);
    }
    for (const auto& rec : world.colliders()) {
        rec->lastStep = rec->object.getWorldTransform();
        rec->sweepValid = rec->inWorld;
        rec->changedSinceDetect = false;
    }
    std::sort(now_.begin(), now_.end());
    now_.erase(std::unique(now_.begin(), now_.end()), now_.end());
    DiffPairs(now_, triggers_, events_);
}

void ContactTracker::SweepPath(WorldImpl& world, ColliderBody& mover, const PhysicsSettings& settings) {
    if (!mover.sweepValid || !mover.shape.convex) return;
    const btTransform& to = mover.object.getWorldTransform();
    const Vector3 path = ToHf(to.getOrigin() - mover.lastStep.getOrigin());
    const float length = glm::length(path);
    if (length < 1e-5f || length > settings.fastMoverTeleportDistance) return;
    // Layers the matrix keeps apart are left out before any narrow phase.
    sweepFilter_.matrixLayer = mover.collider->gameObject().layer();
    sweepFilter_.exclude.assign(1, &mover.object);
    const auto& shape = static_cast<const btConvexShape&>(*mover.shape.shape);
    for (const RaycastHit& h : SweepAll(world, shape, mover.lastStep, path / length, length, sweepFilter_)) {
        ColliderBody* other = WorldImpl::RecordOf(*h.collider);
        if (!other || !(mover.collider->isTrigger() || other->collider->isTrigger())) continue;
        if (CollidesWith(settings, mover, *other)) now_.push_back(MakeKey(mover.serial, other->serial));
    }
}

void ContactTracker::DetectCollisions(WorldImpl& world) {
    std::map<PairKey, ContactData> now;
    btDispatcher& dispatcher = *world.world().getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < m.getNumContacts(); ++p) {
            const btManifoldPoint& pt = m.getContactPoint(p);
            if (pt.getDistance() > kTouchDistance) continue;
            ColliderBody* c0 = ContactCollider(m.getBody0(), pt.m_index0);
            ColliderBody* c1 = ContactCollider(m.getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const PairKey key = MakeKey(c0->serial, c1->serial);
            ContactData& data = now[key];
            // The manifold normal points from body1 toward body0.
            const Vector3 n = ToHf(pt.m_normalWorldOnB) * (c0->serial == key.a ? 1.0f : -1.0f);
            data.samples.push_back(ContactSample{ToHf(pt.getPositionWorldOnB()), n, pt.getDistance()});
            data.impulseOnA += n * pt.getAppliedImpulse();
            data.velocityA = VelocityOf(c0->serial == key.a ? *c0 : *c1);
            data.velocityB = VelocityOf(c0->serial == key.a ? *c1 : *c0);
        }
    }
    Diff(now, collisions_, EventKind::CollisionEnter, EventKind::CollisionStay, EventKind::CollisionExit, events_);
}

void ContactTracker::Dispatch(WorldImpl& world) {
    // Two buffers traded back and forth, so steady stepping allocates nothing here.
    dispatching_.clear();
    dispatching_.swap(events_);
    for (const ContactEvent& e : dispatching_) {
        ColliderBody* a = world.FindCollider(e.key.a);
        ColliderBody* b = world.FindCollider(e.key.b);
        if (!a || !b) continue;
        const bool bFirst = b->collider->fastMover() && !a->collider->fastMover();
        const uint64_t first = bFirst ? e.key.b : e.key.a;
        const uint64_t second = bFirst ? e.key.a : e.key.b;
        Deliver(e, *world.FindCollider(first), *world.FindCollider(second));
        // The first side's callbacks may have unregistered either collider.
        ColliderBody* s = world.FindCollider(second);
        ColliderBody* f = world.FindCollider(first);
        if (s && f) Deliver(e, *s, *f);
    }
    dispatching_.clear();
}

void ContactTracker::Drop(uint64_t serial) {
    dropped_.push_back(serial);
    DropCollisions(serial);
}

void ContactTracker::DropCollisions(uint64_t serial) { droppedCollisions_.push_back(serial); }

void ContactTracker::Forget() const {
    if (dropped_.empty() && droppedCollisions_.empty()) return;
    // Serials are never handed out again, so a pair naming a dropped one is gone for good.
    const auto names = [](const std::vector<uint64_t>& gone) {
        return [&gone](const PairKey& k) {
            return std::binary_search(gone.begin(), gone.end(), k.a) || std::binary_search(gone.begin(), gone.end(), k.b);
        };
    };
    std::sort(dropped_.begin(), dropped_.end());
    std::sort(droppedCollisions_.begin(), droppedCollisions_.end());
    if (!dropped_.empty()) std::erase_if(triggers_, names(dropped_));
    if (!droppedCollisions_.empty()) std::erase_if(collisions_, names(droppedCollisions_));
    dropped_.clear();
    droppedCollisions_.clear();
}

}  // namespace hf::bt
