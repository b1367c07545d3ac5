#pragma once
// Results and options of physics queries.
#include <limits>

#include "platform/core/Math.h"

namespace hf {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// One hit of a ray or a shape sweep. The pointers stay valid until the end of the frame
// (destruction is deferred), not longer: keep a Ref<Collider> to hold on to a hit.
struct RaycastHit {
    Vector3 point{0.0f};
    // Surface normal at the hit, facing the query's origin.
    Vector3 normal{0.0f};
    // Along the query direction, from the origin (or the shape's start) to the hit.
    // A shape sweep that starts inside a collider reports it at distance 0 (the *All
    // variants only), with the start as point and the reversed direction as normal.
    float distance = 0.0f;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

}  // namespace hf
