/*
 * Stores a sphere's radius and centre, calling ShapeChanged after each set.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

namespace hf {

void SphereCollider::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center_;
    // The constructor keeps a negative radius, so fold it here.
    s.radius = std::fabs(radius_);
    return s;
}

}  // namespace hf
