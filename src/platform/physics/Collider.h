#pragma once
// Base of every collider component. A collider follows its object's world placement: moved
// objects are synced before each physics step (and by Physics::SyncTransforms), so queries
// between steps see colliders where the last step left them.
//
// Registration follows the component's live state: OnEnable adds it to its scene's physics
// world, OnDisable (also when the object is deactivated or destroyed) removes it and drops its
// trigger and collision pairs without an exit callback.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/ColliderShape.h"

namespace hf {

class Rigidbody;
namespace bt {
struct ColliderBody;
class WorldImpl;
}  // namespace bt

class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEnter / Stay / Exit) and never blocks anything.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // A fast mover (a bullet) is tested along its path since the previous physics step, so a
    // trigger it passed through within one step still reports an enter, and an exit the step
    // after. A move longer than PhysicsSettings::fastMoverTeleportDistance counts as a
    // teleport and is not swept. Spheres, capsules and boxes up to 16 units long only.
    bool fastMover() const { return fastMover_; }
    void SetFastMover(bool on);
    // Forgets the previous position, so the next step does not sweep from it (call after
    // teleporting a fast mover a short distance).
    void ResetSweep();

    // A parked collider (a pooled bullet between shots) waits out of the physics world: no
    // query, trigger or body sees it and it costs nothing per step, yet it stays registered, so
    // it keeps its place in the callback order. Like a move, parking takes effect when the
    // collider is next synced (the next step or Physics::SyncTransforms); its trigger pairs then
    // end with an exit, as if it had moved away. Unparking puts it back at its Transform, with
    // no sweep from where it was parked.
    void SetParked(bool parked) { parked_ = parked; }
    bool parked() const { return parked_; }

    // The live dynamic or kinematic Rigidbody on the same object, or null.
    Rigidbody* attachedRigidbody() const;

    // Geometry in local space, before scale.
    virtual ColliderShape shape() const = 0;

    // Appends the collider's surface in world space (navigation mesh input). Spheres and
    // capsules come out as coarse polyhedra.
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

    // True while registered with its scene's physics world.
    bool registered() const { return body_ != nullptr; }
    // How many times it has joined its scene's physics world. A collider switched off and on
    // again (a body that died and came back) starts a new presence whose pairs begin anew, so a
    // volume that remembers who is inside can tell a returned body from one that never left.
    uint32_t registrations() const { return registrations_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    // Subclasses call this after any change to what shape() returns.
    void ShapeChanged();

private:
    friend class bt::WorldImpl;

    bool isTrigger_ = false;
    bool fastMover_ = false;
    bool parked_ = false;
    bt::ColliderBody* body_ = nullptr;  // owned by the world while registered
    uint32_t registrations_ = 0;
};

}  // namespace hf
