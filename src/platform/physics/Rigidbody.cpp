/*
 * Keeps a body's settings in the component and mirrors them to a live Bullet body while one
 * exists. Setters store the value first and then push it through body_, which is null without a
 * live dynamic body, so values set earlier are not lost. Forces are not stored and are dropped
 * without a body. Position and rotation go through the Transform alone, and the world picks the
 * change up when it syncs.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/WorldImpl.h"

namespace hf {

Rigidbody::~Rigidbody() {
    if (registered_) OnDisable();
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(scene()).Register(*this); }

void Rigidbody::OnDisable() {
    // Uses findExtension, where Of would create a world just to unregister from it.
    if (auto* world = scene().findExtension<PhysicsWorld>()) world->Unregister(*this);
}

void Rigidbody::SetMass(float mass) {
    mass_ = std::max(mass, 1e-4f);
    if (body_) PhysicsWorld::Of(scene()).impl().RebuildCompound(*body_);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    // Tests registered_ and not body_, since a kinematic body has no live body_ and could
    // otherwise never switch back to dynamic.
    if (registered_) PhysicsWorld::Of(scene()).impl().RefreshBodyMode(*this);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    // A sleeping body would not react to the new gravity setting until something else woke it.
    if (body_) body_->body->activate(true);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    Refresh();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    Refresh();
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    Refresh();
}

void Rigidbody::Refresh() {
    if (body_) PhysicsWorld::Of(scene()).impl().ApplyBodyProperties(*body_);
}

Vector3 Rigidbody::velocity() const { return body_ ? bt::ToHf(body_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
    if (!body_) return;
    body_->body->setLinearVelocity(bt::ToBt(v));
    // Setting a zero velocity does not wake a sleeping body.
    if (glm::dot(v, v) > 0.0f) body_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? bt::ToHf(body_->body->getAngularVelocity()) * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (!body_) return;
    // Bullet works in radians: 180 degrees per second is passed as about 3.14.
    body_->body->setAngularVelocity(bt::ToBt(degreesPerSecond * Mathf::Deg2Rad));
    if (glm::dot(degreesPerSecond, degreesPerSecond) > 0.0f) body_->body->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!body_) return;
    btRigidBody& b = *body_->body;
    switch (mode) {
        case ForceMode::Force: b.applyCentralForce(bt::ToBt(force)); break;
        // Bullet divides by the mass again, so multiplying first cancels it: mass 2 and
        // acceleration 3 give force 6, which accelerates the body by 3.
        case ForceMode::Acceleration: b.applyCentralForce(bt::ToBt(force * mass_)); break;
        case ForceMode::Impulse: b.applyCentralImpulse(bt::ToBt(force)); break;
        case ForceMode::VelocityChange: b.applyCentralImpulse(bt::ToBt(force * mass_)); break;
    }
    b.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!body_) return;
    btRigidBody& b = *body_->body;
    switch (mode) {
        case ForceMode::Force: b.applyTorque(bt::ToBt(torque)); break;
        case ForceMode::Acceleration: b.applyTorque(bt::ToBt(torque * mass_)); break;
        case ForceMode::Impulse: b.applyTorqueImpulse(bt::ToBt(torque)); break;
        case ForceMode::VelocityChange:
            // Adds to the spin directly, without inertia; the angular factor scales the change per
            // axis, and a factor of 0 blocks it.
            b.setAngularVelocity(b.getAngularVelocity() + bt::ToBt(torque * Mathf::Deg2Rad) * b.getAngularFactor());
            break;
    }
    b.activate(true);
}

Vector3 Rigidbody::position() const { return transform().position(); }

Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::MovePosition(const Vector3& p) { transform().SetPosition(p); }

void Rigidbody::MoveRotation(const Quaternion& q) { transform().SetRotation(q); }

// Without a live dynamic body, as when kinematic, the answer is false.
bool Rigidbody::IsSleeping() const { return body_ && !body_->body->isActive(); }

void Rigidbody::WakeUp() {
    if (body_) body_->body->activate(true);
}

void Rigidbody::Sleep() {
    if (!body_) return;
    // Velocities are cleared first so that the body does not resume its old motion when woken.
    body_->body->setLinearVelocity(btVector3(0, 0, 0));
    body_->body->setAngularVelocity(btVector3(0, 0, 0));
    body_->body->setActivationState(ISLAND_SLEEPING);
}

}  // namespace hf
