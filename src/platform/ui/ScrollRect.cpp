/*
 * Moves a content rectangle within a viewport by drag, wheel, glide or a position set from code.
 * Drags, wheel and glide go through MoveContent, which applies the axis switches and the clamp,
 * shifts anchoredPosition and raises the event; SetNormalizedAxis works out its own shift.
 * OnBeginDrag records the start that OnDrag measures from, while LateUpdate samples the speed
 * during the drag and spends it as a glide afterwards.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace hf {

RectTransform* ScrollRect::rectTransform() const { return GetComponent<RectTransform>(); }

RectTransform* ScrollRect::View() const { return viewport.Get() ? viewport.Get() : rectTransform(); }

Rect ScrollRect::ViewBounds() const {
    const RectTransform* v = View();
    return v ? v->rect() : Rect();
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* c = content.Get();
    if (!c) return Rect();
    // The frame is left at its default, so the corners come out in the viewport's units and not in
    // screen pixels. They are sorted below because a negative scale can swap them.
    RectTransform::Placement inView;
    inView.rect = ViewBounds();
    const RectTransform::Placement p = c->PlaceIn(inView);
    const Vector2 a = p.frame.ToScreen(p.rect.min());
    const Vector2 b = p.frame.ToScreen(p.rect.max());
    return Rect::MinMax(glm::min(a, b), glm::max(a, b));
}

// Returns a correction to add to `move`, testing the content as if already moved. With a view of
// 0..100 and content at -50..150, a move of 70 gives 20..220, so the offset is -20 and the edge
// lands on 0.
Vector2 ScrollRect::ClampOffset(const Vector2& move) const {
    Vector2 offset(0.0f);
    if (movementType == MovementType::Unrestricted || !content.Get()) return offset;
    const Rect view = ViewBounds();
    Rect c = ContentBounds();
    c.x += move.x;
    c.y += move.y;
    const Vector2 pivot = content.Get()->pivot;
    for (int a = 0; a < 2; ++a) {
        float lo = c.min()[a];
        float hi = c.max()[a];
        const float excess = view.size()[a] - (hi - lo);
        // Widening the range to the view's size leaves one position that fits. Content 40 high in
        // a view of 100 with pivot y = 1 has an excess of 60, all added below, so its top is held
        // at the view's top.
        if (excess > 0.0f) {  // smaller than the view: hold it where its pivot says
            lo -= excess * pivot[a];
            hi += excess * (1.0f - pivot[a]);
        }
        if (lo > view.min()[a]) offset[a] = view.min()[a] - lo;
        else if (hi < view.max()[a]) offset[a] = view.max()[a] - hi;
    }
    return offset;
}

void ScrollRect::MoveContent(const Vector2& delta) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 d(horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f);
    const Vector2 fix = ClampOffset(d);
    // The correction is filtered again because it can be nonzero on a disabled axis, which must
    // not move.
    d += Vector2(horizontal ? fix.x : 0.0f, vertical ? fix.y : 0.0f);
    // LateUpdate calls this with a zero delta in frames without a drag; without this return,
    // listeners would run each time.
    if (d.x == 0.0f && d.y == 0.0f) return;
    c->anchoredPosition += d;
    onValueChanged.Invoke(normalizedPosition());
}

// With a view of 0..100 and content at -50..250, the range is 200 and the result (0 + 50) / 200 =
// 0.25.
Vector2 ScrollRect::normalizedPosition() const {
    const Rect view = ViewBounds();
    const Rect c = ContentBounds();
    Vector2 n(0.0f);
    for (int a = 0; a < 2; ++a) {
        const float range = c.size()[a] - view.size()[a];
        if (range > 0.0f) n[a] = Mathf::Clamp01((view.min()[a] - c.min()[a]) / range);
    }
    return n;
}

// Inverts normalizedPosition: for a view of 0..100 and content 300 long, 0.25 puts the content's
// minimum at -50. The `horizontal` and `vertical` switches are not consulted, so code can position
// a locked axis.
void ScrollRect::SetNormalizedAxis(int axis, float v) {
    const Rect view = ViewBounds();
    const Rect c = ContentBounds();
    const float range = c.size()[axis] - view.size()[axis];
    if (range <= 0.0f) return;
    const float wantedMin = view.min()[axis] - Mathf::Clamp01(v) * range;
    Vector2 d(0.0f);
    d[axis] = wantedMin - c.min()[axis];
    if (RectTransform* ct = content.Get()) ct->anchoredPosition += d;
    onValueChanged.Invoke(normalizedPosition());
}

// Each axis with room to scroll raises its own event, so listeners can run twice, the first time
// with the old y.
void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

Vector2 ScrollRect::PointerInView(const PointerEventData& data) const {
    const RectTransform* v = View();
    return v ? v->ScreenToLocal(data.position) : Vector2(0.0f);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content.Get()) return;
    dragging_ = true;
    StopMovement();
    // From the press position, so the distance of the drag threshold is not lost.
    const RectTransform* v = View();
    pointerStart_ = v ? v->ScreenToLocal(data.pressPosition) : Vector2(0.0f);
    contentStart_ = content.Get()->anchoredPosition;
    lastContentPosition_ = contentStart_;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!dragging_ || !c) return;
    // Measured from the drag's start, not step by step, so a pointer that went past an edge must
    // come back as far before the content moves again.
    const Vector2 target = contentStart_ + (PointerInView(data) - pointerStart_);
    MoveContent(target - c->anchoredPosition);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    StopMovement();
    // Wheel up shows what is above: the content moves down.
    const float d = -data.scrollDelta * scrollSensitivity;
    if (vertical) MoveContent(Vector2(0.0f, d));
    else MoveContent(Vector2(d, 0.0f));
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    const float dt = Time::unscaledDeltaTime();
    // A dt of zero would break the division below.
    if (!c || dt <= 0.0f) return;
    if (dragging_) {
        // Smoothed drag speed, what the content keeps after the release.
        const Vector2 v = (c->anchoredPosition - lastContentPosition_) / dt;
        // The weight grows with the frame time: 0.2 at 0.02 s, and from 0.1 s the new sample
        // replaces the old speed.
        velocity_ = glm::mix(velocity_, v, Mathf::Clamp01(dt * 10.0f));
        lastContentPosition_ = c->anchoredPosition;
        return;
    }
    MoveContent(Vector2(0.0f));  // content that shrank or moved by code is clamped back
    if (!inertia || (velocity_.x == 0.0f && velocity_.y == 0.0f)) return;
    // The power makes the slowing independent of frame rate: at 0.135, a speed of 1000 is 135
    // after one second, however many frames that took.
    velocity_ *= std::pow(decelerationRate, dt);
    // Exponential decay does not reach zero by itself soon, so slow glides are cut off here.
    if (glm::length(velocity_) < 1.0f) velocity_ = Vector2(0.0f);
    const Vector2 before = c->anchoredPosition;
    MoveContent(velocity_ * dt);
    // An edge reached stops the glide along that axis.
    const Vector2 moved = c->anchoredPosition - before;
    for (int a = 0; a < 2; ++a) {
        // A step cut from 10 to 3 ends the glide on that axis; one cut to 7 lets it run into the
        // next frame.
        if (std::abs(moved[a]) < std::abs(velocity_[a] * dt) * 0.5f) velocity_[a] = 0.0f;
    }
}

}  // namespace hf
