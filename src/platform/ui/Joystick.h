#pragma once
// An on-screen thumb stick: a round base that catches the press and a handle that follows the
// finger inside it. Put it on the base object (a RectTransform with a raycast-target graphic);
// `handle` is a child anchored at the base's centre.
//
// One pointer owns the stick at a time: the first that goes down on it. Other fingers on the
// screen (a look pad, a fire button) are routed elsewhere by the event system and never move
// it; a second finger pressed onto the stick while it is held is ignored. The output is the
// owning pointer's offset from the base's centre divided by the base's radius (half its
// smaller side), limited to length 1, so Horizontal() and Vertical() are in [-1, 1]
// (right and up positive). Offsets shorter than `deadZone` (a fraction of the radius) read 0.
//
// The output changes only from pointer events (down, drag, up; run before Update) and from
// Reset, which also happens when the stick is disabled or hidden. Main thread only.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EventInterfaces.h"

namespace hf {

class RectTransform;

class Joystick : public Component,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler {
public:
    static constexpr int kNoPointer = -1000;

    Ref<RectTransform> handle;
    // How far the handle travels, as a fraction of the base's radius.
    float handleRange = 1.0f;
    // Offsets shorter than this fraction of the radius count as centred.
    float deadZone = 0.0f;

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vector2 Direction() const { return input_; }
    // The pointer holding the stick, or kNoPointer.
    int pointerId() const { return pointerId_; }
    bool held() const { return pointerId_ != kNoPointer; }

    // Lets go: output (0, 0), handle back at the centre, the holding finger forgotten (its
    // later drags do nothing until it is pressed onto the stick again).
    void Reset();

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDisable() override;

private:
    void Follow(const Vector2& screen);
    void PlaceHandle();

    Vector2 input_{0.0f};
    int pointerId_ = kNoPointer;
};

}  // namespace hf
