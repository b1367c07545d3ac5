/*
 * Forwards static calls to the two objects that do the work. Queries go to the active scene's
 * PhysicsWorld, looked up on each call, and return false or an empty list when there is none.
 * Settings are read from the current PhysicsService, with built-in defaults as a fallback, while
 * writes go through Editable and are dropped without a service. Nothing is cached here but those
 * defaults, so a change of scene or service takes effect on the next call.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/PhysicsSettings.h"

namespace hf {
namespace {

// Single gate for the setters below: a null return means the warning is already logged and the
// caller just does nothing. Reads do not come through here, so they stay silent without a service.
PhysicsSettings* Editable() {
    if (PhysicsService* s = PhysicsService::Current()) return &s->settings();
    Log::Warning("Physics settings changed without a PhysicsService; ignored");
    return nullptr;
}

}  // namespace

// Can be null even with an active scene, so each caller tests the result before using it.
PhysicsWorld* Physics::activeWorld() {
    Scene* scene = SceneManager::GetActiveScene();
    // A scene without colliders has no world; queries then find nothing without creating one.
    return scene ? scene->findExtension<PhysicsWorld>() : nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMaskBits mask,
                      QueryTriggerInteraction triggers) {
    // A throwaway hit selects the other overload, so both forms give the same answer for the same
    // arguments.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMaskBits mask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    // Without a world the && stops before the call and hit keeps whatever the caller had in it, so
    // read it only after a true result.
    return w && w->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            LayerMaskBits mask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    // An empty list covers both cases, nothing hit and no world; a caller that must tell them
    // apart has to check activeWorld().
    return w ? w->RaycastAll(origin, direction, maxDistance, mask, triggers) : std::vector<RaycastHit>{};
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, LayerMaskBits mask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    // As with Raycast, hit is not written when there is no world.
    return w && w->SphereCast(origin, radius, direction, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, LayerMaskBits mask,
                                               QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    return w ? w->SphereCastAll(origin, radius, direction, maxDistance, mask, triggers) : std::vector<RaycastHit>{};
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, LayerMaskBits mask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    // The two points, the radius and the direction are handed on unchanged; any checking of them
    // is left to the world.
    return w && w->CapsuleCast(point1, point2, radius, direction, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance, LayerMaskBits mask,
                                                QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    return w ? w->CapsuleCastAll(point1, point2, radius, direction, maxDistance, mask, triggers)
             : std::vector<RaycastHit>{};
}

bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, LayerMaskBits mask,
                           QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    // False means that nothing was found, which includes having no world: a free-space test passes
    // in a scene without colliders.
    return w && w->CheckCapsule(start, end, radius, mask, triggers);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               LayerMaskBits mask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    // The returned pointers do not own the colliders, so they should not be kept beyond the life
    // of the objects they belong to.
    return w ? w->OverlapCapsule(point0, point1, radius, mask, triggers) : std::vector<Collider*>{};
}

bool Physics::CheckSphere(const Vector3& position, float radius, LayerMaskBits mask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    return w && w->CheckSphere(position, radius, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, LayerMaskBits mask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    return w ? w->OverlapSphere(position, radius, mask, triggers) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, LayerMaskBits mask,
                                           QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    return w ? w->OverlapBox(center, halfExtents, orientation, mask, triggers) : std::vector<Collider*>{};
}

const PhysicsSettings& Physics::settings() {
    // A function-local static is built on first use and lives until the program exits, so the
    // returned reference stays valid. It is const because the defaults must never take a write;
    // setters go through Editable instead.
    static const PhysicsSettings defaults;
    PhysicsService* s = PhysicsService::Current();
    // The source depends on whether a service is running at the time of the call, so ask again
    // rather than keep the reference across a service start or stop.
    return s ? s->settings() : defaults;
}

Vector3 Physics::gravity() { return settings().gravity; }

void Physics::SetGravity(const Vector3& g) {
    // Writes to the service's settings and not to the active scene's world, so no scene needs to
    // be active.
    if (PhysicsSettings* s = Editable()) s->gravity = g;
}

bool Physics::queriesHitTriggers() { return settings().queriesHitTriggers; }

void Physics::SetQueriesHitTriggers(bool on) {
    if (PhysicsSettings* s = Editable()) s->queriesHitTriggers = on;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The layer numbers go on unchecked; both are indices, not masks.
    if (PhysicsSettings* s = Editable()) s->IgnoreLayerCollision(layer1, layer2, ignore);
}

// Negated because the settings answer whether two layers collide, while this asks whether the pair
// is ignored.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !settings().Collides(layer1, layer2); }

void Physics::SyncTransforms() {
    // Does nothing when the active scene has no world, as there are then no registered colliders
    // to sync.
    if (PhysicsWorld* w = activeWorld()) w->SyncTransforms();
}

}  // namespace hf
