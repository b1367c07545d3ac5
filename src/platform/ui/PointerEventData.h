#pragma once
// One pointer as the event system tracks it: the mouse (pointerId -1, left button) or one
// finger (pointerId = its fingerId). The event system owns it and updates it at the start of
// every frame while the pointer exists, so a handler may keep `shared_from_this()` and read
// the live position each frame (a look pad does); it stops changing once the pointer is gone.
//
// Positions are screen pixels, origin bottom-left, y up (as Input reports them).
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"

namespace hf {

class PointerEventData : public std::enable_shared_from_this<PointerEventData> {
public:
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId;
    MouseButton button = MouseButton::Left;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};          // since the previous frame
    Vector2 pressPosition{0.0f};  // where the current press started
    float scrollDelta = 0.0f;     // wheel notches this frame (mouse only)

    Ref<GameObject> pointerCurrentRaycast;  // the raycast target under the pointer now
    Ref<GameObject> pointerEnter;           // the deepest object the pointer is inside (hover)
    Ref<GameObject> rawPointerPress;        // the raycast target that was pressed
    Ref<GameObject> pointerPress;           // the object that got down and gets up and click
    Ref<GameObject> pointerDrag;            // the object that gets begin drag, drag, end drag
    std::vector<Ref<GameObject>> hovered;   // every object the pointer is inside, deepest first

    bool pressed = false;            // down and not yet up
    bool dragging = false;           // begin drag sent, end drag not yet
    bool eligibleForClick = false;   // cleared when a drag takes over the press
    // Handlers of the initialise-drag event may switch it off to drag at once (sliders).
    bool useDragThreshold = true;

    bool isTouch() const { return pointerId >= 0; }
    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace hf
