#pragma once
// Routes pointer input to the UI of a scene: hit testing in our code, then down, up, click,
// enter, exit, begin drag, drag, end drag, drop and scroll to the handler interfaces of
// EventInterfaces.h.
//
// Pointers: every touch by its fingerId, independently, and the mouse's left button as
// pointer -1. While touch is supported and a finger is down, the mouse is ignored (it may be
// playing that finger); while the cursor is locked the mouse is ignored too.
//
// Per pointer and frame, in this order: hover (enter/exit) as the pointer crosses objects
// (a finger hovers only while it is down), down, drag (begin after the drag threshold, then
// drag on every move), up, click, drop, end drag, and for a finger the exits of its hover.
// The object that got the down keeps the pointer (up, and drag for the drag target) even
// after the pointer leaves it. A drag that starts on another object than the pressed one
// (a scroll view under a button) sends the pressed one its up and cancels the click.
// A finger that vanishes without an up (canceled) gets up and end drag but no click.
//
// Process runs once per frame after input (UiService does it at BeginFrame); tests may call
// it directly. Main thread only.
#include <map>
#include <memory>

#include "platform/core/Object.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiTree.h"

namespace hf {

class Scene;
class GameObject;

class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system constructed last that is still alive, or null.
    static EventSystem* current();

    // Screen pixels a pressed pointer moves before a drag begins.
    float pixelDragThreshold = 10.0f;

    // Reads Input for this frame and delivers the events into `scene`'s UI.
    void Process(Scene& scene);
    // Forgets every pointer and the selection without sending events (scene switches).
    void Reset();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Sends deselect to the old selection and select to the new one (null clears it).
    void SetSelectedGameObject(GameObject* object);

    // The pointer is over a UI raycast target (as of the last Process): lets game code
    // ignore presses that the UI took.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMousePointerId) const;
    // The live data of a pointer, or null when it is not tracked.
    std::shared_ptr<PointerEventData> GetPointerData(int pointerId) const;

private:
    struct PointerInput {
        int id;
        Vector2 position;
        bool pressed = false;   // went down this frame
        bool released = false;  // went up this frame
        bool held = false;      // down now or during this frame
        bool canceled = false;
        float scroll = 0.0f;
    };

    void ProcessPointer(Scene& scene, const PointerInput& in);
    void UpdateHover(PointerEventData& data, GameObject* target);
    void Press(PointerEventData& data, GameObject* hit);
    void Drag(PointerEventData& data);
    void Release(PointerEventData& data, GameObject* hit, bool canceled);
    void DeselectIfSelectionChanged(GameObject* hit);
    std::vector<PointerInput> GatherInput() const;
    PointerEventData& Data(int id, const Vector2& position);

    std::map<int, std::shared_ptr<PointerEventData>> pointers_;
    std::vector<UiNode> nodes_;
    bool nodesValid_ = false;
    uint64_t nodesAt_ = 0;
    Ref<GameObject> selected_;
    bool selecting_ = false;
};

}  // namespace hf
