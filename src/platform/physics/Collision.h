#pragma once
// What a component receives in OnCollisionEnter / Stay / Exit.
#include <vector>

#include "platform/core/Math.h"

namespace hf {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 point{0.0f};
    // Points from the other collider toward the receiving one (the way the receiver is pushed).
    Vector3 normal{0.0f};
    // Negative while the shapes overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Valid only during the callback that receives it.
struct Collision {
    // The other side of the contact.
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other side's dynamic body, or null
    // Empty on exit.
    std::vector<ContactPoint> contacts;
    // Velocity of the other side minus the receiver's, taken before the step resolved the contact.
    Vector3 relativeVelocity{0.0f};
    // Total impulse the step applied to the receiver through this contact (units: mass × units/s).
    Vector3 impulse{0.0f};

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace hf
