/*
 * Links a collider component to its record in the scene's physics world. body_ is set only while
 * registered, so the setters store their value in any case and touch the world only when body_
 * exists; a change made earlier waits in the component until registration.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/ColliderTriangles.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/WorldImpl.h"

namespace hf {

// The derived part is already gone at this point, so the virtual call resolves to
// Collider::OnDisable.
Collider::~Collider() {
    // Destruction normally runs OnDisable first; this covers a collider freed while registered.
    if (body_) OnDisable();
}

void Collider::OnEnable() { PhysicsWorld::Of(scene()).Register(*this); }

void Collider::OnDisable() {
    if (auto* world = scene().findExtension<PhysicsWorld>()) world->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (body_) PhysicsWorld::Of(scene()).impl().RefreshCollider(*body_);
}

void Collider::SetFastMover(bool on) {
    if (fastMover_ == on) return;
    // Checked only when switching on, so switching off works for every kind of shape.
    if (on && shape().kind == ColliderShape::Kind::Mesh) {
        Log::Warning("MeshCollider '" + gameObject().name() + "' cannot be a fast mover");
        return;
    }
    fastMover_ = on;
    if (body_ && body_->body) PhysicsWorld::Of(scene()).impl().ApplyBodyProperties(*body_->body);
}

void Collider::ResetSweep() {
    if (body_) body_->sweepValid = false;
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* rb = GetComponent<Rigidbody>();
    // A disabled Rigidbody, or one on an inactive object, counts as absent.
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

void Collider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    AppendShapeTriangles(shape(), transform().localToWorldMatrix(), vertices, indices);
}

void Collider::ShapeChanged() {
    // The rebuild asks for the shape again, so subclasses must store the new value before calling
    // this.
    if (body_) PhysicsWorld::Of(scene()).impl().RebuildShape(*body_);
}

}  // namespace hf
