/*
 * Setters store a cleaned value and call ShapeChanged, which rebuilds the registered body from
 * shape(), the one description of the capsule that the physics side reads.
 */
#include "platform/physics/CapsuleCollider.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace hf {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::fabs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Error("CapsuleCollider: direction " + std::to_string(direction) + " is not 0, 1 or 2");
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    // The constructor stores its arguments unchecked, so the cleaning is repeated here: a radius
    // of -0.5 becomes 0.5 and a direction of 5 becomes 1.
    s.radius = std::fabs(radius_);
    s.height = std::fabs(height_);
    s.direction = (direction_ >= 0 && direction_ <= 2) ? direction_ : 1;
    return s;
}

}  // namespace hf
