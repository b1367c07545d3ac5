#pragma once
// Where a UI element sits on the screen: the screen point of its pivot, the rotation about
// the screen's normal and the scale from its local units (canvas reference pixels) to screen
// pixels. Local coordinates are relative to the element's pivot, y up, like the screen's.
//
// Nested rotations add and scales multiply; a child of a rotated, non-uniformly scaled
// parent keeps its position exactly but not the parent's shear (UI never needs that).
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace hf {

struct UiFrame {
    Vector2 pivot{0.0f};       // screen pixels, origin bottom-left
    float rotation = 0.0f;     // degrees, counter-clockwise
    Vector2 scale{1.0f};       // screen pixels per local unit

    Vector2 ToScreen(const Vector2& local) const;
    Vector2 ToLocal(const Vector2& screen) const;
    // A local offset turned and scaled into screen pixels (no translation).
    Vector2 VectorToScreen(const Vector2& local) const;
    Vector2 VectorToLocal(const Vector2& screen) const;
    // The frame of a child whose pivot sits at `localPivot` in this frame.
    UiFrame Child(const Vector2& localPivot, float childRotation, const Vector2& childScale) const;
    // Screen-space bounding box of a local rectangle.
    Rect ScreenBounds(const Rect& local) const;
    bool rotated() const { return rotation != 0.0f; }
    // The mirror flips winding order: true when exactly one axis is mirrored.
    bool mirrored() const { return (scale.x < 0.0f) != (scale.y < 0.0f); }
};

}  // namespace hf
