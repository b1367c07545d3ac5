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
    // Pieces of a long box, which is built as a compound of shorter ones.
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    // Scaled centre offset from the object's origin, in the object's rotated frame.
    Vector3 offset{0.0f};
    bool convex = false;   // one convex shape: usable as a sweep's shape
    bool isMesh = false;   // a static triangle mesh: never part of a dynamic body
    bool upright = false;  // ignores the object's rotation
    Vector3 boxHalf{0.0f}; // scaled half extents of a box collider, zero otherwise
    float sphereRadius = 0.0f;  // scaled radius of a sphere collider, zero otherwise
    // Smallest half extent (continuous collision thresholds).
    float minHalfExtent = 0.0f;
};

// `owner` names the collider in warning lines.
BuiltShape BuildShape(const ColliderShape& shape, const Vector3& lossyScale, const std::string& owner);

}  // namespace hf::bt
