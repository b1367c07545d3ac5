/*
 * Turns a view-projection matrix into six normalized planes and tests boxes against them.
 */
#include "platform/render/Frustum.h"

namespace hf {

Frustum::Frustum(const Matrix4x4& m) {
    // Rows of the matrix combined as in Gribb and Hartmann's extraction (OpenGL clip space).
    const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Clip space keeps -w <= x <= w, so row3 + row0 is non-negative inside the left plane and row3
    // - row0 inside the right.
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vector4& p : planes_) {
        const float len = glm::length(Vector3(p));
        if (len > 1e-12f) p /= len;
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vector4& p : planes_) {
        const Vector3 n(p);
        // Half the box's size measured along the normal, which finds its corner furthest inside.
        const float reach = glm::dot(glm::abs(n), box.extents);
        if (glm::dot(n, box.center) + p.w + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace hf
