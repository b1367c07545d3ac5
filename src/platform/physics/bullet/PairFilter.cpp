/*
 * Rejects a pair at the first test that fails: group and mask bits both ways, then missing owners,
 * then the layer matrix. The transform hierarchy is walked last, only for pairs that passed the
 * rest.
 */
#include "platform/physics/bullet/PairFilter.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/Records.h"

namespace hf::bt {
namespace {

GameObject* OwnerOf(const btCollisionObject* o) {
    if (ColliderBody* c = AsCollider(o)) return c->collider ? &c->collider->gameObject() : nullptr;
    if (RigidbodyBody* b = AsBody(o)) return b->rigidbody ? &b->rigidbody->gameObject() : nullptr;
    return nullptr;
}

// Siblings do not count: two children of one parent may still collide, since neither is a child of
// the other.
bool SameTree(const GameObject& a, const GameObject& b) {
    return a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) return false;
    if ((proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) return false;
    GameObject* a = OwnerOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    GameObject* b = OwnerOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    // Objects that are neither collider nor body records have no layer to look up, so they never
    // pair.
    if (!a || !b) return false;
    if (!Physics::settings().Collides(a->layer(), b->layer())) return false;
    return !SameTree(*a, *b);
}

}  // namespace hf::bt
