#pragma once
// An axis-aligned rectangle: x, y is the minimum corner (bottom-left, y up), then the size.
#include <algorithm>

#include "platform/core/Math.h"

namespace hf {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect MinMax(const Vector2& min, const Vector2& max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included, so a point on the shared edge of two touching rects hits both.
    bool Contains(const Vector2& p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    // Empty (zero size) when they do not overlap.
    Rect Intersect(const Rect& o) const {
        const Vector2 lo = glm::max(min(), o.min());
        const Vector2 hi = glm::max(lo, glm::min(max(), o.max()));
        return MinMax(lo, hi);
    }
    // Share some area; rects that only touch along an edge do not overlap.
    bool Overlaps(const Rect& o) const {
        const Rect i = Intersect(o);
        return i.width > 0.0f && i.height > 0.0f;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace hf
