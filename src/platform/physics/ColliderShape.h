#pragma once
// A collider's geometry in its object's local space, before the object's scale.
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace hf {

// Triangles of a static mesh collider. Front faces wind counter-clockwise seen from outside
// (the navigation mesh treats a face as floor when its front faces up).
struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle
};

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center{0.0f};
    Vector3 size{1.0f};   // box: full edge lengths
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule: end to end, hemispheres included
    int direction = 1;    // capsule axis: 0 = X, 1 = Y, 2 = Z
    // Stays upright whatever the object's rotation (the character controller's capsule).
    bool upright = false;
    std::shared_ptr<const TriangleMesh> mesh;
};

}  // namespace hf
