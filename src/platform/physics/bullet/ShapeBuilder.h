#pragma once
// Builds the Bullet shape of a collider, with the object's scale baked in. Internal.
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/ColliderShape.h"
#include "platform/physics/bullet/Convert.h"

namespace hf::bt {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;  // null when there is nothing to collide with
    // Storage a triangle mesh shape points into.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    // Scaled centre offset from the object's origin, in the object's rotated frame.
    Vector3 offset{0.0f};
    bool convex = false;
    bool upright = false;  // ignores the object's rotation
    // Smallest half extent (continuous collision thresholds).
    float minHalfExtent = 0.0f;
};

// `owner` names the collider in warning lines.
BuiltShape BuildShape(const ColliderShape& shape, const Vector3& lossyScale, const std::string& owner);

}  // namespace hf::bt
