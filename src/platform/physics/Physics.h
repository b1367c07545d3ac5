/*
 * Declares a static front for physics, so game code can query and configure it without holding a
 * world or a service. Queries differ in what they return: the single casts fill a hit and return a
 * bool, the All casts return a list of hits, Check returns a bool and Overlap returns colliders.
 * Queries depend on the active scene and settings on the running service, so one group can work
 * while the other has nothing to act on.
 */
#pragma once
// Physics queries and settings in the style game code expects, acting on the active scene
// (SceneManager::GetActiveScene()). Without an active scene the queries find nothing. See
// PhysicsWorld for the query contract and explicit-scene variants.
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace hf {

// A forward declaration is enough here, since the class is only returned by reference. Code that
// reads its fields needs the full definition.
class PhysicsSettings;

// Has no data members besides constants; all members are static, so no instance is needed.
class Physics {
public:
    static constexpr LayerMaskBits DefaultRaycastLayers = kDefaultRaycastLayers;
    // A mask made from layer 2, not the number 2. It fits the mask parameters, but not
    // IgnoreLayerCollision, which takes layer indices.
    static constexpr LayerMaskBits IgnoreRaycastLayer = LayerMask::Bit(2);
    static constexpr LayerMaskBits AllLayers = LayerMask::Everything;

    // The third argument decides the overload: a RaycastHit selects the one below, a number this
    // one. A mask passed third would be taken as maxDistance, so give the distance first, for
    // example kInfiniteDistance.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfiniteDistance,
                        LayerMaskBits mask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfiniteDistance, LayerMaskBits mask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Takes no hit parameter; the hits come back by value and the list belongs to the caller.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfiniteDistance,
                                              LayerMaskBits mask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The radius comes before the direction and hit has no default, so a caller that needs only
    // yes or no must still supply one.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfiniteDistance, LayerMaskBits mask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                 float maxDistance = kInfiniteDistance,
                                                 LayerMaskBits mask = DefaultRaycastLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                            RaycastHit& hit, float maxDistance = kInfiniteDistance,
                            LayerMaskBits mask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                  const Vector3& direction, float maxDistance = kInfiniteDistance,
                                                  LayerMaskBits mask = DefaultRaycastLayers,
                                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Uses the raycast layers by default, while OverlapCapsule uses all layers. With defaults, a
    // collider on a layer outside DefaultRaycastLayers can be listed by the overlap while this
    // returns false; pass the same mask to both to compare them.
    static bool CheckCapsule(const Vector3& start, const Vector3& end, float radius,
                             LayerMaskBits mask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                                 LayerMaskBits mask = AllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Differs from OverlapSphere in its default mask in the same way as the capsule pair above.
    static bool CheckSphere(const Vector3& position, float radius, LayerMaskBits mask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, LayerMaskBits mask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Takes half extents, whereas ColliderShape::size holds full edge lengths: a box of size 2, 2,
    // 2 is matched by half extents 1, 1, 1. Without an orientation the box is aligned with the
    // world axes.
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quat::identity,
                                             LayerMaskBits mask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Settings of the running PhysicsService (defaults when there is none; changes without a
    // service are refused with a warning).
    static const PhysicsSettings& settings();
    // Returned by value, so changing the result has no effect; use SetGravity.
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    // The default makes a two-argument call switch the pair off; pass false to let the layers
    // collide again.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    // True means the pair does not collide, matching the `ignore` argument above.
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Syncs the active scene's moved colliders now (see PhysicsWorld::SyncTransforms).
    static void SyncTransforms();

    // The active scene's world, or null without an active scene.
    static PhysicsWorld* activeWorld();
};

}  // namespace hf
