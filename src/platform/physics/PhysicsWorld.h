#pragma once
// The physics state of one scene: its colliders, bodies and the pairs they form. Created on
// first use (Scene::extension) and destroyed with the scene. Game code usually goes through
// the Physics facade, which acts on the active scene; this is the same API for an explicit one.
//
// Query contract (all of them): directions need not be normalised (a zero direction hits
// nothing); an infinite maxDistance reaches every collider in the scene; `mask` selects the
// colliders' object layers; `triggers` says whether trigger colliders count. Single-hit ray
// and sweep queries ignore colliders that contain their start; the *All variants report those
// at distance 0. Results are sorted by distance (sweeps, rays) or by registration order
// (overlaps). Main thread only; never call them from inside another thread.
#include <memory>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/RaycastHit.h"

namespace hf {

class Collider;
class Rigidbody;
class PhysicsSettings;
namespace bt {
class WorldImpl;
}

// Layers the default queries see: every layer but 2, "Ignore Raycast".
inline constexpr LayerMaskBits kDefaultRaycastLayers = ~LayerMask::Bit(2);

class PhysicsWorld final : public SceneExtension {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld& Of(Scene& scene) { return scene.extension<PhysicsWorld>(); }

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = kInfiniteDistance, LayerMaskBits mask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = kInfiniteDistance,
                                       LayerMaskBits mask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance = kInfiniteDistance, LayerMaskBits mask = kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                          float maxDistance = kInfiniteDistance,
                                          LayerMaskBits mask = kDefaultRaycastLayers,
                                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    // The capsule runs between the centres of its two hemispheres, point1 and point2.
    bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                     RaycastHit& hit, float maxDistance = kInfiniteDistance,
                     LayerMaskBits mask = kDefaultRaycastLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    std::vector<RaycastHit> CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                           const Vector3& direction, float maxDistance = kInfiniteDistance,
                                           LayerMaskBits mask = kDefaultRaycastLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    bool CheckCapsule(const Vector3& start, const Vector3& end, float radius,
                      LayerMaskBits mask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                          LayerMaskBits mask = LayerMask::Everything,
                                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    bool CheckSphere(const Vector3& position, float radius, LayerMaskBits mask = kDefaultRaycastLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                         LayerMaskBits mask = LayerMask::Everything,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // `halfExtents` of a box centred at `center`, rotated by `orientation`.
    bool CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation = Quat::identity,
                  LayerMaskBits mask = kDefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& orientation = Quat::identity,
                                      LayerMaskBits mask = LayerMask::Everything,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    // Brings every moved collider and body up to its Transform now, instead of at the next step.
    void SyncTransforms();
    // One fixed step of `dt` seconds: sync moved objects, simulate, write dynamic bodies back
    // to their Transforms, then call trigger and collision callbacks. PhysicsService runs it.
    void Step(float dt);

    // Registered colliders in registration order.
    std::vector<Collider*> colliders() const;
    int colliderCount() const;
    // Trigger pairs overlapping after the last step.
    int triggerPairCount() const;

    // Components register themselves; game code never calls these.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    bt::WorldImpl& impl() const { return *impl_; }

private:
    std::unique_ptr<bt::WorldImpl> impl_;
};

}  // namespace hf
