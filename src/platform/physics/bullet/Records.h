#pragma once
// What the physics world keeps per registered collider and per dynamic body. Internal.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/bullet/ShapeBuilder.h"

namespace hf {
class Collider;
class Rigidbody;
}  // namespace hf

namespace hf::bt {

struct RigidbodyBody;

// Tags in btCollisionObject::getUserIndex() telling what the user pointer is.
enum RecordKind : int { kColliderRecord = 1, kBodyRecord = 2 };

// Broadphase groups, for dynamics pairs only (queries and triggers do their own filtering).
enum Group : int {
    kGroupObstacle = 1 << 6,  // static or moved-by-Transform solid colliders
    kGroupBody = 1 << 7,      // dynamic bodies
    kGroupQueryOnly = 1 << 8, // triggers and colliders of dynamic bodies: never paired
};

struct ColliderBody {
    Collider* collider = nullptr;
    uint64_t serial = 0;  // registration order; a re-registered collider gets a new one
    BuiltShape shape;
    btCollisionObject object;
    uint64_t syncedVersion = 0;
    Vector3 syncedScale{1.0f};
    int syncedLayer = -1;
    bool trigger = false;  // as added to the broadphase
    bool inWorld = false;
    bool movedThisStep = false;
    bool warnedNotFinite = false;
    // Fast movers: the placement at the end of the previous step.
    btTransform lastStep;
    bool sweepValid = false;
    // Its proxy among the trigger candidates (TriggerPairs) while in the world.
    btBroadphaseProxy* triggerProxy = nullptr;
    // Placed, re-shaped or (re)added since the last trigger detection: only then can a pair of
    // it touch differently from last time.
    bool changedSinceDetect = true;
    // Parked as of the last sync: out of the world until a sync finds it unparked.
    bool parked = false;
    // The dynamic body it is part of (same object), and its child index in the body's shape.
    RigidbodyBody* body = nullptr;
    int childIndex = -1;
};

struct RigidbodyBody {
    Rigidbody* rigidbody = nullptr;
    uint64_t serial = 0;
    btCompoundShape compound{false};
    btSphereShape placeholder{0.05f};  // stands in for a body without solid colliders
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderBody*> children;  // by compound child index
    Vector3 comOffset{0.0f};              // centre of mass from the object's origin, rotated frame
    uint64_t syncedVersion = 0;
    int syncedLayer = -1;
    Vector3 preStepVelocity{0.0f};
    bool solid = false;  // has at least one non-trigger collider
};

inline ColliderBody* AsCollider(const btCollisionObject* o) {
    return o && o->getUserIndex() == kColliderRecord ? static_cast<ColliderBody*>(o->getUserPointer()) : nullptr;
}
inline RigidbodyBody* AsBody(const btCollisionObject* o) {
    return o && o->getUserIndex() == kBodyRecord ? static_cast<RigidbodyBody*>(o->getUserPointer()) : nullptr;
}

}  // namespace hf::bt
