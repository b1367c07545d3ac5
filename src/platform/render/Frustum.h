#pragma once
// The six planes of a view volume, taken from a view-projection matrix, for culling boxes the
// camera cannot see.
#include <array>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace hf {

class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);
    // False only when the box lies wholly outside one plane (boxes near a corner may pass).
    bool Intersects(const Bounds& box) const;

private:
    std::array<Vector4, 6> planes_;  // (normal, distance), normals pointing inside
};

}  // namespace hf
