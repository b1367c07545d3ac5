#pragma once
// The Bullet side of a scene's physics world: colliders as collision objects, dynamic bodies,
// syncing with Transforms, stepping and write-back. Internal to the physics layer.
//
// Every registered collider owns one collision object that queries and triggers use. Solid
// colliders without a dynamic body are obstacles for dynamic bodies. The solid colliders of a
// dynamic body also form that body's compound shape; their own objects then only serve queries.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/bullet/ContactTracker.h"
#include "platform/physics/bullet/PairFilter.h"
#include "platform/physics/bullet/Records.h"
#include "platform/physics/bullet/TriggerPairs.h"

namespace hf {
class Collider;
class Rigidbody;
class PhysicsSettings;
}  // namespace hf

namespace hf::bt {

class WorldImpl {
public:
    WorldImpl();
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    const btDiscreteDynamicsWorld& world() const { return *world_; }

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    // After a collider's shape or scale changed.
    void RebuildShape(ColliderBody& c);
    // After a collider's trigger flag changed.
    void RefreshCollider(ColliderBody& c);
    // After a Rigidbody's kinematic flag changed.
    void RefreshBodyMode(Rigidbody& body);
    // After mass changed (inertia follows the shape).
    void RebuildCompound(RigidbodyBody& b);
    // After drag, constraints or fast-mover flags changed.
    void ApplyBodyProperties(RigidbodyBody& b);

    void SyncTransforms();
    // Places the collider's object at its Transform (always when `force`).
    void Sync(ColliderBody& c, bool force = false);

    // Sync, simulate, write back, detect trigger and collision pairs (events wait in contacts()).
    void Step(float dt, const PhysicsSettings& settings);

    const std::vector<std::unique_ptr<ColliderBody>>& colliders() const { return colliders_; }
    ColliderBody* FindCollider(uint64_t serial) const;
    static ColliderBody* RecordOf(const Collider& collider);
    ContactTracker& contacts() { return contacts_; }
    TriggerPairs& triggerPairs() { return *triggerPairs_; }
    const ContactTracker& contacts() const { return contacts_; }

    // Bounds of everything in the world (empty world: a point at the origin).
    void Bounds(btVector3& min, btVector3& max) const;
    // The world placement of a collider's shape according to its Transform.
    static btTransform PlacementOf(const ColliderBody& c);

private:
    void AddToBroadphase(ColliderBody& c);
    void RemoveFromBroadphase(ColliderBody& c);
    void CreateBody(Rigidbody& rb);
    void DestroyBody(RigidbodyBody& b);
    RigidbodyBody* FindBodyFor(const Collider& c) const;
    void AttachColliders(RigidbodyBody& b);
    void SyncBody(RigidbodyBody& b);
    void WriteBack();
    void RestMovedObstacles();
    // Parks or unparks the collider's object as its collider asks.
    void ApplyParking(ColliderBody& c);
    // After a layer or matrix change: the pairs of the collider are admitted anew.
    void RenewProxies(ColliderBody& c);
    // Dynamics pairs are filtered when they form: after a matrix change every proxy is renewed.
    void RepairAll();
    static btTransform BodyPlacement(const RigidbodyBody& b);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    PairFilter pairFilter_;
    std::unique_ptr<TriggerPairs> triggerPairs_;
    ContactTracker contacts_;

    std::vector<std::unique_ptr<ColliderBody>> colliders_;  // registration order
    std::unordered_map<uint64_t, ColliderBody*> bySerial_;
    std::vector<std::unique_ptr<RigidbodyBody>> bodies_;
    std::vector<ColliderBody*> movedObstacles_;
    uint64_t nextSerial_ = 1;
    uint64_t matrixRevision_ = 0;
};

}  // namespace hf::bt
