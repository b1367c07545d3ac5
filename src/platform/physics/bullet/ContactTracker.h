#pragma once
// Trigger and collision pairs between steps, and the callbacks they cause. Internal.
//
// Detection runs at the end of a step and only records events; Dispatch calls the components
// afterwards, outside any Bullet callback. A pair is keyed by the registration serials of its
// two colliders, so a collider that unregisters (disabled, deactivated, destroyed) loses its
// pairs through Drop, without an exit; events already queued for it are skipped.
//
// A trigger pair runs its narrow phase only when one of its colliders was placed, re-shaped or
// added since the last detection (or is a fast mover); otherwise it keeps its last answer, so
// resting triggers on resting floors cost nothing per step.
//
// Order: trigger events, then collision events, each by pair key (registration order). Within
// a pair the fast mover's object hears first (a bullet tags its victim before the victim's own
// handler runs); otherwise the earlier-registered collider's object.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/bullet/Queries.h"

class btCollisionObject;

namespace hf {
class PhysicsSettings;
}

namespace hf::bt {

class WorldImpl;
struct ColliderBody;

struct PairKey {
    uint64_t a = 0;  // the lower serial
    uint64_t b = 0;
    auto operator<=>(const PairKey&) const = default;
};
PairKey MakeKey(uint64_t x, uint64_t y);

struct ContactSample {
    Vector3 point{0.0f};
    Vector3 normalTowardA{0.0f};
    float separation = 0.0f;
};

struct ContactData {
    std::vector<ContactSample> samples;
    Vector3 impulseOnA{0.0f};
    Vector3 velocityA{0.0f};
    Vector3 velocityB{0.0f};
};

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

struct ContactEvent {
    EventKind kind;
    PairKey key;
    ContactData data;  // collisions only
};

class ContactTracker {
public:
    void Detect(WorldImpl& world, const PhysicsSettings& settings);
    void Dispatch(WorldImpl& world);
    // Forgets every pair of this collider, without events.
    void Drop(uint64_t serial);
    // Forgets its collision pairs only (its dynamic body went away).
    void DropCollisions(uint64_t serial);

    int triggerPairCount() const {
        Forget();
        return static_cast<int>(triggers_.size());
    }
    int collisionPairCount() const {
        Forget();
        return static_cast<int>(collisions_.size());
    }
    const std::vector<ContactEvent>& pending() const { return events_; }

private:
    void DetectTriggers(WorldImpl& world, const PhysicsSettings& settings);
    void DetectCollisions(WorldImpl& world);
    void SweepPath(WorldImpl& world, ColliderBody& mover, const PhysicsSettings& settings);

    // The dropped colliders leave the pair lists together, before the lists are next read, so
    // unloading a scene of n colliders costs n log n rather than n times its pairs.
    void Forget() const;

    mutable std::vector<PairKey> triggers_;  // sorted
    mutable std::set<PairKey> collisions_;
    mutable std::vector<uint64_t> dropped_;            // colliders gone since the last Forget
    mutable std::vector<uint64_t> droppedCollisions_;  // colliders whose bodies went away
    std::vector<ContactEvent> events_;
    // Scratch kept between steps: this step's trigger pairs, the events being delivered and the
    // fast movers' sweep filter.
    std::vector<PairKey> now_;
    std::vector<ContactEvent> dispatching_;
    QueryFilter sweepFilter_;
};

}  // namespace hf::bt
