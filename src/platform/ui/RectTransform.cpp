/*
 * Resolves anchors, pivot and size into a Placement: a frame located at the pivot and a rectangle
 * around it. PlacementFor climbs to a root canvas or the topmost RectTransform, then PlaceIn works
 * back down one level at a time. Nothing is cached here, so each query repeats the climb and sees
 * current values.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"

namespace hf {

Vector2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }

Vector2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1.0f) - pivot); }

// Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and position
// 0, setting -30 instead of -50 gives size 80 and position 10, so the far edge stays at 50.
void RectTransform::SetOffsetMin(const Vector2& value) {
    const Vector2 delta = value - offsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * (Vector2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 delta = value - offsetMax();
    sizeDelta += delta;
    anchoredPosition += delta * pivot;
}

void RectTransform::SetAnchor(const Vector2& anchor) {
    anchorMin = anchor;
    anchorMax = anchor;
}

void RectTransform::Stretch(float inset) {
    anchorMin = Vector2(0.0f);
    anchorMax = Vector2(1.0f);
    sizeDelta = Vector2(-2.0f * inset);
    // Puts the lower-left corner at `inset` for whatever pivot is set: an inset of 10 gives
    // position 0 with pivot 0.5, but 10 with pivot 0.
    anchoredPosition = Vector2(inset) + sizeDelta * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const RectTransform* parent = parentRect();
    const float parentSize = parent ? parent->rect().size()[i] : 0.0f;
    // The anchors already supply part of the size. In a parent 400 wide, anchors 0.25 and 0.75
    // give 200, so a size of 250 needs a `sizeDelta` of 50.
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

RectTransform::Placement RectTransform::PlaceIn(const Placement& parent) const {
    const Rect& pr = parent.rect;
    const Vector2 lo = pr.min() + anchorMin * pr.size();
    const Vector2 hi = pr.min() + anchorMax * pr.size();
    const Vector2 size = hi - lo + sizeDelta;
    const Vector2 localPivot = lo + (hi - lo) * pivot + anchoredPosition;
    const Transform& t = transform();
    const Vector3 s = t.localScale();
    // UI turns only about z; the common unturned case skips the Euler conversion.
    const Quaternion q = t.localRotation();
    float rotation = 0.0f;
    if (q.x == 0.0f && q.y == 0.0f) {
        // Without x and y parts the angle is twice atan2(z, w): z and w both 0.707 give 90
        // degrees. DeltaAngle wraps larger results, so 270 becomes -90.
        if (q.z != 0.0f) rotation = Mathf::DeltaAngle(0.0f, 2.0f * std::atan2(q.z, q.w) * Mathf::Rad2Deg);
    } else {
        rotation = Mathf::DeltaAngle(0.0f, t.localEulerAngles().z);
    }
    Placement p;
    p.frame = parent.frame.Child(localPivot, rotation, Vector2(s.x, s.y));
    // The local origin is the pivot: a 100 by 40 element with pivot (0.5, 0) gets x = -50 and y =
    // 0.
    p.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    return p;
}

RectTransform::Placement RectTransform::PlacementFor(const Vector2& screenSize) const {
    // A root canvas takes its placement from the canvas itself, not from its anchors. A nested one
    // does not end the climb.
    if (const Canvas* c = gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) return c->RootPlacement(screenSize);
    if (const RectTransform* parent = parentRect()) return PlaceIn(parent->PlacementFor(screenSize));
    // Outside any canvas: laid out in a screen-sized parent at one pixel per unit.
    Placement screen;
    screen.rect = Rect(0.0f, 0.0f, screenSize.x, screenSize.y);
    return PlaceIn(screen);
}

RectTransform::Placement RectTransform::placement() const {
    return PlacementFor(Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
}

Rect RectTransform::rect() const { return placement().rect; }

Rect RectTransform::GetScreenRect() const {
    const Placement p = placement();
    return p.frame.ScreenBounds(p.rect);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
    const Placement p = placement();
    // Testing in local units follows a rotated element's true shape, where GetScreenRect gives
    // only its bounding box.
    return p.rect.Contains(p.frame.ToLocal(screen));
}

Vector2 RectTransform::ScreenToLocal(const Vector2& screen) const { return placement().frame.ToLocal(screen); }

Vector2 RectTransform::LocalToScreen(const Vector2& local) const { return placement().frame.ToScreen(local); }

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        // Overwrites earlier finds on the way up, so the outermost canvas is returned.
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    }
    return found;
}

}  // namespace hf
