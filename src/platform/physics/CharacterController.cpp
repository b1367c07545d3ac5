/*
 * Moves an upright capsule through the physics world on request, without a rigid body simulation.
 * Move brings the collider's record up to date, hands the capsule and the current limits to a
 * CharacterMotor, then writes the resulting displacement to the Transform and syncs the record
 * again. The flags, grounded state and velocity it stores stay until the next Move that gets past
 * its early checks, and the grounded state is fed into that next Move.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/CharacterMotor.h"
#include "platform/physics/bullet/WorldImpl.h"

namespace hf {
namespace {

// The colliders of the controller's own object and its descendants, which it never bumps into.
std::vector<const btCollisionObject*> OwnObjects(const CharacterController& self) {
    std::vector<const btCollisionObject*> out;
    for (Collider* c : self.gameObject().GetComponentsInChildren<Collider>(true)) {
        if (bt::ColliderBody* rec = bt::WorldImpl::RecordOf(*c)) out.push_back(&rec->object);
    }
    return out;
}

}  // namespace

CollisionFlags CharacterController::Move(const Vector3& motion) {
    bt::ColliderBody* rec = bt::WorldImpl::RecordOf(*this);
    // These early returns come before any state is written, so flags, grounded state and velocity
    // keep the values of the last completed Move.
    if (!rec || !rec->inWorld || !isActiveAndEnabled()) return CollisionFlags::None;
    if (!bt::Finite(motion) || glm::length(motion) < minMoveDistance_) return CollisionFlags::None;
    bt::WorldImpl& world = PhysicsWorld::Of(scene()).impl();
    // Picks up Transform changes made since the last sync, so the sweep starts from where the
    // object is now.
    world.Sync(*rec);
    auto& capsule = static_cast<btCapsuleShape&>(*rec->shape.shape);
    bt::QueryFilter filter;
    filter.matrixLayer = gameObject().layer();
    filter.exclude = OwnObjects(*this);
    const bt::CharacterMotor motor(world, capsule, std::move(filter), {skinWidth_, slopeLimit_, stepOffset_});

    const Vector3 start = bt::ToHf(rec->object.getWorldTransform().getOrigin());
    const Vector3 from = enableOverlapRecovery_ ? motor.Recover(start) : start;
    const bt::MotorResult result = motor.Move(from, motion, isGrounded_);

    Transform& t = transform();
    const Vector3 before = t.position();
    // The motor works on the capsule's centre, which differs from the object's origin when center_
    // is not zero, so only the difference is applied. Measuring from start rather than from also
    // carries the recovery push into the Transform.
    t.SetPosition(before + (result.centre - start));
    world.Sync(*rec, true);
    collisionFlags_ = result.flags;
    isGrounded_ = HasFlag(result.flags, CollisionFlags::Below);
    const float dt = Time::deltaTime();
    // Taken from the Transform, so it holds the movement achieved, recovery included, not the one
    // requested. A paused frame with a zero delta gives zero instead of a division by zero.
    velocity_ = dt > 0.0f ? (t.position() - before) / dt : Vector3(0.0f);
    return result.flags;
}

void CharacterController::SetHeight(float height) {
    height_ = std::max(height, 0.0f);
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    radius_ = std::max(radius, 1e-3f);
    ShapeChanged();
}

void CharacterController::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

// No ShapeChanged here or in the next three setters: Move reads these values afresh on each call,
// and shape() does not contain them.
void CharacterController::SetSkinWidth(float skin) { skinWidth_ = std::max(skin, 1e-4f); }

void CharacterController::SetSlopeLimit(float degrees) { slopeLimit_ = std::clamp(degrees, 0.0f, 90.0f); }

void CharacterController::SetStepOffset(float offset) { stepOffset_ = std::max(offset, 0.0f); }

void CharacterController::SetMinMoveDistance(float d) { minMoveDistance_ = std::max(d, 0.0f); }

Vector3 CharacterController::bottomSphereCenter() const {
    const Transform& t = transform();
    // Height 2 and radius 0.5 give 0.5; height 0.6 would give -0.2, so it is clamped to 0 and both
    // sphere centres coincide. The offset runs along world up, while center_ turns with the
    // object.
    const float half = std::max(height_ * 0.5f - radius_, 0.0f);
    return t.position() + t.rotation() * center_ - Vec3::up * half;
}

Vector3 CharacterController::topSphereCenter() const {
    const Transform& t = transform();
    const float half = std::max(height_ * 0.5f - radius_, 0.0f);
    return t.position() + t.rotation() * center_ + Vec3::up * half;
}

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = 1;
    s.upright = true;
    return s;
}

}  // namespace hf
