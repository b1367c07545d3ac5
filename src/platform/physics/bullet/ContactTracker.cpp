#include "platform/physics/bullet/ContactTracker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/Queries.h"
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
    std::vector<ObjectId> ids;
    ids.reserve(object.components().size());
    for (const auto& c : object.components()) ids.push_back(c->id());
    for (ObjectId id : ids) {
        auto* c = dynamic_cast<Component*>(Object::Resolve(id));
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
    events_.clear();
    DetectTriggers(world, settings);
    DetectCollisions(world);
}

void ContactTracker::DetectTriggers(WorldImpl& world, const PhysicsSettings& settings) {
    std::set<PairKey> now;
    QueryFilter everything;
    for (const auto& rec : world.colliders()) {
        ColliderBody& c = *rec;
        if (!c.inWorld) continue;
        if (c.collider->isTrigger()) {
            for (ColliderBody* other : OverlapObject(world, c.object, everything)) {
                if (CollidesWith(settings, c, *other)) now.insert(MakeKey(c.serial, other->serial));
            }
        }
        if (c.collider->fastMover()) SweepPath(world, c, settings, now);
    }
    for (const auto& rec : world.colliders()) {
        rec->lastStep = rec->object.getWorldTransform();
        rec->sweepValid = rec->inWorld;
    }
    std::map<PairKey, ContactData> asMap;
    for (const PairKey& k : now) asMap.emplace(k, ContactData{});
    Diff(asMap, triggers_, EventKind::TriggerEnter, EventKind::TriggerStay, EventKind::TriggerExit, events_);
}

void ContactTracker::SweepPath(WorldImpl& world, ColliderBody& mover, const PhysicsSettings& settings,
                               std::set<PairKey>& out) {
    if (!mover.sweepValid || !mover.shape.convex) return;
    const btTransform& to = mover.object.getWorldTransform();
    const Vector3 path = ToHf(to.getOrigin() - mover.lastStep.getOrigin());
    const float length = glm::length(path);
    if (length < 1e-5f || length > settings.fastMoverTeleportDistance) return;
    QueryFilter filter;
    filter.exclude.push_back(&mover.object);
    const auto& shape = static_cast<const btConvexShape&>(*mover.shape.shape);
    for (const RaycastHit& h : SweepAll(world, shape, mover.lastStep, path / length, length, filter)) {
        ColliderBody* other = WorldImpl::RecordOf(*h.collider);
        if (!other || !(mover.collider->isTrigger() || other->collider->isTrigger())) continue;
        if (CollidesWith(settings, mover, *other)) out.insert(MakeKey(mover.serial, other->serial));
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
    std::vector<ContactEvent> events;
    events.swap(events_);
    for (const ContactEvent& e : events) {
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
}

void ContactTracker::Drop(uint64_t serial) {
    std::erase_if(triggers_, [serial](const PairKey& k) { return k.a == serial || k.b == serial; });
    DropCollisions(serial);
}

void ContactTracker::DropCollisions(uint64_t serial) {
    std::erase_if(collisions_, [serial](const PairKey& k) { return k.a == serial || k.b == serial; });
}

}  // namespace hf::bt
