/*
 * Converts the owning pointer's position into a stick vector and draws the handle from it. A press
 * claims `pointerId_`, which drags and releases must match; Follow computes `input_` and
 * PlaceHandle reads only that, so handle and output agree.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace hf {

void Joystick::Reset() {
    input_ = Vector2(0.0f);
    pointerId_ = kNoPointer;
    PlaceHandle();
}

void Joystick::OnPointerDown(PointerEventData& data) {
    if (held()) return;
    pointerId_ = data.pointerId;
    Follow(data.position);
}

void Joystick::OnDrag(PointerEventData& data) {
    if (data.pointerId == pointerId_) Follow(data.position);
}

void Joystick::OnPointerUp(PointerEventData& data) {
    if (data.pointerId == pointerId_) Reset();
}

// The handle follows from the first pixel of movement, not after the drag threshold.
void Joystick::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Joystick::OnDisable() { Reset(); }

void Joystick::Follow(const Vector2& screen) {
    const RectTransform* base = GetComponent<RectTransform>();
    if (!base) return;
    const RectTransform::Placement p = base->placement();
    const float radius = std::min(p.rect.width, p.rect.height) * 0.5f;
    if (radius <= 0.0f) return;
    // Works in the base's local units, so its scale and rotation are already undone. With a 200 by
    // 160 base the radius is 80: a finger 120 to the right gives (1.5, 0), cut to (1, 0).
    Vector2 v = (p.frame.ToLocal(screen) - p.rect.center()) / radius;
    const float length = glm::length(v);
    if (length > 1.0f) v /= length;
    input_ = length < deadZone ? Vector2(0.0f) : v;
    PlaceHandle();
}

void Joystick::PlaceHandle() {
    RectTransform* h = handle.Get();
    const RectTransform* base = GetComponent<RectTransform>();
    if (!h || !base) return;
    const Rect r = base->rect();
    h->anchoredPosition = input_ * (std::min(r.width, r.height) * 0.5f * handleRange);
}

}  // namespace hf
