/*
 * Stores a box's size and centre, calls ShapeChanged after each set, and describes the box through
 * shape().
 */
#include "platform/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace hf {

void BoxCollider::SetSize(const Vector3& size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_;
    // The constructor stores sizes as given, so a negative edge can still reach this point: -2
    // becomes 2.
    s.size = glm::abs(size_);
    return s;
}

}  // namespace hf
