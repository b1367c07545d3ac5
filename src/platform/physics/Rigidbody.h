#pragma once
// A physics body for the colliders on its own object.
//
// Dynamic: the step moves it (gravity, forces, contacts) and writes its placement back to the
// Transform; its non-trigger colliders on the same object form its shape (a body whose colliders
// are all triggers falls through everything). Moving its Transform by hand teleports it and
// keeps its velocity. Dynamic bodies report OnCollisionEnter / Stay / Exit.
// Kinematic: its colliders follow the Transform like colliders without a body, and push dynamic
// bodies away. Switching between the two takes effect at once.
//
// Units: mass in kilograms, velocity in units/s, angular velocity in degrees/s about world axes.
#include <cstdint>

#include "platform/core/Component.h"

namespace hf {

namespace bt {
struct RigidbodyBody;
class WorldImpl;
}  // namespace bt

enum class ForceMode {
    Force,           // mass × units/s², applied over the next step
    Acceleration,    // units/s², applied over the next step regardless of mass
    Impulse,         // mass × units/s, at once
    VelocityChange,  // units/s, at once regardless of mass
};

enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(c)) == static_cast<uint32_t>(c);
}

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);  // clamped to at least 1e-4
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    // Fraction of speed lost per second (0 = none, 1 = all).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& degreesPerSecond);

    // Ignored while kinematic.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    Vector3 position() const;
    Quaternion rotation() const;
    // Moves the object; a dynamic body is teleported at the next step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class bt::WorldImpl;
    void Refresh();  // pushes changed properties to the live body

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_{0.0f};         // kept while there is no live dynamic body
    Vector3 angularVelocity_{0.0f};  // degrees per second
    bool registered_ = false;
    bt::RigidbodyBody* body_ = nullptr;  // the live dynamic body, owned by the world
};

}  // namespace hf
