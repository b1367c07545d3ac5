/*
 * Keeps a broadphase of its own that gathers pairs of colliders which may touch and include at
 * least one trigger. Add gives a collider a proxy, Move refreshes its bounds after a new
 * placement, and Remove takes it out. The filter decides which overlapping bounds become pairs, by
 * proxy group first and by layer after that.
 */
#include "platform/physics/bullet/TriggerPairs.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"

namespace hf::bt {
namespace {

// Proxy groups: triggers pair with everything, solid colliders with triggers only.
constexpr int kTriggerProxy = 1;
constexpr int kSolidProxy = 2;

// Bounds grow by this much, so touching shapes always make a candidate pair; the narrow phase
// decides whether they really touch.
constexpr btScalar kPad = 0.02f;

}  // namespace

TriggerPairs::TriggerPairs(btDispatcher& dispatcher) : dispatcher_(dispatcher) {
    // The pair cache stores only the address of the filter, so the filter must stay in place while
    // the cache is in use.
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
}

TriggerPairs::~TriggerPairs() = default;

ColliderBody* TriggerPairs::Of(btBroadphaseProxy* proxy) {
    return static_cast<ColliderBody*>(proxy->m_clientObject);
}

void TriggerPairs::Bounds(const ColliderBody& c, btVector3& min, btVector3& max) {
    // Bounds come from the object's current world transform, so that must be set before Add or
    // Move is called.
    c.object.getCollisionShape()->getAabb(c.object.getWorldTransform(), min, max);
    min -= btVector3(kPad, kPad, kPad);
    max += btVector3(kPad, kPad, kPad);
}

void TriggerPairs::Add(ColliderBody& c) {
    if (c.triggerProxy) return;
    c.changedSinceDetect = true;
    btVector3 min, max;
    Bounds(c, min, max);
    const bool trigger = c.trigger;
    // The proxy holds the address of `c`, which must not move until Remove. Group and mask are
    // fixed here, so a changed `trigger` flag takes effect only after Remove and Add.
    c.triggerProxy = broadphase_.createProxy(min, max, c.object.getCollisionShape()->getShapeType(), &c,
                                             trigger ? kTriggerProxy : kSolidProxy,
                                             trigger ? (kTriggerProxy | kSolidProxy) : kTriggerProxy, &dispatcher_);
}

void TriggerPairs::Remove(ColliderBody& c) {
    if (!c.triggerProxy) return;
    broadphase_.destroyProxy(c.triggerProxy, &dispatcher_);
    // Clearing the pointer makes a second Remove harmless and lets Add work again.
    c.triggerProxy = nullptr;
}

void TriggerPairs::Move(ColliderBody& c) {
    if (!c.triggerProxy) return;
    c.changedSinceDetect = true;
    btVector3 min, max;
    Bounds(c, min, max);
    broadphase_.setAabb(c.triggerProxy, min, max, &dispatcher_);
}

// Counts candidates whose padded bounds overlap, not pairs that really touch.
int TriggerPairs::pairCount() const {
    return const_cast<btDbvtBroadphase&>(broadphase_).getOverlappingPairCache()->getNumOverlappingPairs();
}

bool TriggerPairs::Filter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    // Both directions must agree. Two solids fail, as group 2 is not in mask 1; a trigger and a
    // solid pass, as 1 is in 1 and 2 is in 3.
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) return false;
    if ((proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) return false;
    const ColliderBody* a = Of(proxy0);
    const ColliderBody* b = Of(proxy1);
    if (!a->collider || !b->collider) return false;
    return Physics::settings().Collides(a->collider->gameObject().layer(), b->collider->gameObject().layer());
}

}  // namespace hf::bt
