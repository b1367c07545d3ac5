/*
 * Maps points and offsets between an element's local units and screen pixels. Going out scales,
 * then rotates, then adds the pivot; coming back undoes these steps in reverse order, so the two
 * directions must change together. Child uses the same mapping to place nested frames.
 */
#include "platform/ui/UiFrame.h"

#include <cmath>

namespace hf {
namespace {

Vector2 Rotate(const Vector2& v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// An axis scaled to 0 cannot be inverted; its local coordinate becomes 0 instead of infinity or
// NaN.
float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }

}  // namespace

Vector2 UiFrame::VectorToScreen(const Vector2& local) const { return Rotate(local * scale, rotation); }

Vector2 UiFrame::VectorToLocal(const Vector2& screen) const {
    const Vector2 unrotated = Rotate(screen, -rotation);
    return {unrotated.x * SafeInverse(scale.x), unrotated.y * SafeInverse(scale.y)};
}

Vector2 UiFrame::ToScreen(const Vector2& local) const { return pivot + VectorToScreen(local); }

Vector2 UiFrame::ToLocal(const Vector2& screen) const { return VectorToLocal(screen - pivot); }

UiFrame UiFrame::Child(const Vector2& localPivot, float childRotation, const Vector2& childScale) const {
    UiFrame f;
    f.pivot = ToScreen(localPivot);
    f.rotation = rotation + childRotation;
    f.scale = scale * childScale;
    return f;
}

Rect UiFrame::ScreenBounds(const Rect& local) const {
    // A turn can make any corner the extreme one: a 10 by 4 rectangle with its lower left at the
    // pivot, turned 90 degrees, spans x -4 to 0 and y 0 to 10.
    const Vector2 corners[4] = {ToScreen(local.min()), ToScreen({local.xMax(), local.yMin()}), ToScreen(local.max()),
                                ToScreen({local.xMin(), local.yMax()})};
    Vector2 lo = corners[0];
    Vector2 hi = corners[0];
    for (const Vector2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::MinMax(lo, hi);
}

}  // namespace hf
