#pragma once
// An axis-aligned box, kept as its centre and half sizes.
#include <algorithm>

#include "platform/core/Math.h"

namespace hf {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size on each axis

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }

    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    // The box around this one after `m` (an affine transform) is applied to it.
    Bounds Transformed(const Matrix4x4& m) const {
        const Vector3 c = Vector3(m * Vector4(center, 1.0f));
        Vector3 e(0.0f);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) e[row] += std::abs(m[col][row]) * extents[col];
        }
        return {c, e};
    }
    bool Contains(const Vector3& p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
};

}  // namespace hf
