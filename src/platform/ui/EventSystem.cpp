/*
 * Turns each frame's touches and mouse state into handler calls on scene objects. Process gathers
 * the input, first cancels fingers that are gone, then runs ProcessPointer for each pointer: hit
 * test, hover, press, drag, scroll, release. What a pointer is doing lives in its PointerEventData
 * between frames, so each step relies on what earlier ones stored there. The collected UI nodes
 * are shared by all pointers and rebuilt once any handler has run.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/EventInterfaces.h"

namespace hf {
namespace {

EventSystem*& Current() {
    static EventSystem* current = nullptr;
    return current;
}

// Counts handler calls: a handler may change the UI, so hit tests after one lay out again.
uint64_t& Dispatches() {
    // Grows by one per handler call and is never reset; ProcessPointer compares it with nodesAt_
    // to see whether its nodes are stale.
    static uint64_t n = 0;
    return n;
}

// Calls `f` on every enabled, active component of `obj` implementing I. By index: a handler
// may add components.
template <class I, class F>
bool Execute(GameObject* obj, F&& f) {
    // Callers pass handlers that may not have been found, or objects destroyed since, so null
    // simply means not handled.
    if (!obj) return false;
    bool handled = false;
    const auto& comps = obj->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        // Checked again for each component, so one that an earlier handler just disabled is
        // skipped.
        if (!c->isActiveAndEnabled()) continue;
        if (I* h = dynamic_cast<I*>(c)) {
            ++Dispatches();
            f(*h);
            handled = true;
        }
    }
    return handled;
}

template <class I>
bool HasHandler(const GameObject& obj) {
    for (const auto& c : obj.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with a handler for I.
template <class I>
GameObject* GetEventHandler(GameObject* obj) {
    for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent()) {
        if (HasHandler<I>(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

// Only the nearest object with a handler gets the event; it does not travel further up. Returns
// that object, or null when the whole chain has none.
template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* obj, F&& f) {
    GameObject* handler = GetEventHandler<I>(obj);
    Execute<I>(handler, std::forward<F>(f));
    return handler;
}

// The target followed by its ancestors up to the root, so deepest first; empty for null.
std::vector<GameObject*> Chain(GameObject* target) {
    std::vector<GameObject*> chain;
    for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent()) chain.push_back(&t->gameObject());
    return chain;
}

}  // namespace

EventSystem::EventSystem() { Current() = this; }

EventSystem::~EventSystem() {
    // Destroying an older system must not unregister a newer one that has taken its place.
    if (Current() == this) Current() = nullptr;
}

EventSystem* EventSystem::current() { return Current(); }

void EventSystem::Reset() {
    nodes_.clear();
    nodesValid_ = false;
    // A finger still down after this counts as unknown, and as its phase is no longer Began,
    // GatherInput lets it hover but not press.
    pointers_.clear();
    selected_.Reset();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second->pointerCurrentRaycast.Get() != nullptr;
}

std::shared_ptr<PointerEventData> EventSystem::GetPointerData(int pointerId) const {
    const auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selecting_ || selected_.Get() == object) return;
    selecting_ = true;  // a select or deselect handler that selects again is ignored
    GameObject* old = selected_.Get();
    // Stored before the handlers run, so a handler that asks for the current selection already
    // sees the new one.
    selected_ = Ref<GameObject>(object);
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

std::vector<EventSystem::PointerInput> EventSystem::GatherInput() const {
    std::vector<PointerInput> inputs;
    for (const Touch& t : Input::touches()) {
        PointerInput in{t.fingerId, t.position};
        // Known means tracked since an earlier frame. A quick tap may first show up as Ended;
        // being unknown, it counts as both pressed and released, so the down and the click still
        // happen in one frame.
        const bool known = pointers_.count(t.fingerId) > 0;
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A finger first seen already moving (it went down before this UI existed) only hovers.
        in.pressed = !known && (t.phase == TouchPhase::Began || ended);
        in.released = ended;
        in.canceled = t.phase == TouchPhase::Canceled;
        in.held = true;
        inputs.push_back(in);
    }
    const bool mousePlaysTouch = Input::touchSupported() && Input::touchCount() > 0;
    if (!mousePlaysTouch && !Input::cursorLocked()) {
        PointerInput in{PointerEventData::kMousePointerId, Input::mousePosition()};
        const int left = static_cast<int>(MouseButton::Left);
        in.pressed = Input::GetMouseButtonDown(left);
        in.released = Input::GetMouseButtonUp(left);
        in.held = true;  // the mouse always hovers
        in.scroll = Input::mouseScrollDelta();
        inputs.push_back(in);
    }
    return inputs;
}

PointerEventData& EventSystem::Data(int id, const Vector2& position) {
    auto& slot = pointers_[id];
    if (!slot) {
        // The position starts at the pointer's own, so its first delta is zero and not a jump from
        // the origin.
        slot = std::make_shared<PointerEventData>();
        slot->pointerId = id;
        slot->position = position;
    }
    return *slot;
}

void EventSystem::Process(Scene& scene) {
    nodesValid_ = false;  // the game may have changed the UI since the last frame
    const std::vector<PointerInput> inputs = GatherInput();
    // Fingers that disappeared without an up: canceled where they were last seen.
    std::vector<int> vanished;
    for (const auto& [id, data] : pointers_) {
        // Negative ids are the mouse, which is not treated as vanished when GatherInput leaves it
        // out.
        if (id < 0) continue;
        const bool present = std::any_of(inputs.begin(), inputs.end(), [id = id](const PointerInput& in) { return in.id == id; });
        // Collected first because ProcessPointer erases the finger from pointers_, which would
        // break this loop's iterator.
        if (!present) vanished.push_back(id);
    }
    for (int id : vanished) {
        PointerInput in{id, pointers_[id]->position};
        in.held = true;
        in.released = true;
        in.canceled = true;
        ProcessPointer(scene, in);
    }
    for (const PointerInput& in : inputs) ProcessPointer(scene, in);
}

void EventSystem::ProcessPointer(Scene& scene, const PointerInput& in) {
    // Hold the data: a handler may Reset the system while it runs.
    const std::shared_ptr<PointerEventData> keep = Data(in.id, in.position).shared_from_this();
    PointerEventData& data = *keep;
    // Must come before the position is overwritten: from (100, 50) to (104, 50) gives a delta of
    // (4, 0).
    data.delta = in.position - data.position;
    data.position = in.position;
    data.scrollDelta = in.scroll;
    // Laid out again after any event: the events of one pointer may change what the next one hits.
    if (!nodesValid_ || nodesAt_ != Dispatches()) {
        const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        nodes_ = UiTree::Collect(scene, screen);
        nodesValid_ = true;
        // Noted after collecting. If this pointer's events call a handler, the counter moves on
        // and the next pointer collects again; if none runs, the nodes are reused.
        nodesAt_ = Dispatches();
    }
    const UiHit hit = UiTree::Raycast(nodes_, in.position);
    data.pointerCurrentRaycast = Ref<GameObject>(hit.object);

    UpdateHover(data, in.held ? hit.object : nullptr);
    if (in.pressed) Press(data, hit.object);
    // Runs before the release, so a last move in the same frame as the up can still start or
    // continue a drag.
    Drag(data);
    if (in.scroll != 0.0f && hit.object) {
        ExecuteHierarchy<IScrollHandler>(hit.object, [&](IScrollHandler& h) { h.OnScroll(data); });
    }
    if (in.released) {
        Release(data, hit.object, in.canceled);
        // Forgetting the finger lets a later touch with the same id count as a new press. The
        // mouse stays tracked, with its hover kept. `keep` holds the data alive past the erase.
        if (data.isTouch()) {
            UpdateHover(data, nullptr);
            pointers_.erase(in.id);
        }
    }
}

void EventSystem::UpdateHover(PointerEventData& data, GameObject* target) {
    // A null target goes on, so that leaving all UI sends the exits.
    if (target && data.pointerEnter.Get() == target) return;
    const std::vector<GameObject*> chain = Chain(target);
    const auto inChain = [&](GameObject* o) { return std::find(chain.begin(), chain.end(), o) != chain.end(); };
    // Exits first, deepest first; objects destroyed meanwhile get none.
    const std::vector<Ref<GameObject>> old = data.hovered;
    for (const Ref<GameObject>& r : old) {
        GameObject* o = r.Get();
        if (o && !inChain(o)) Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    std::vector<Ref<GameObject>> now;
    // Objects in both the old and new chain hear nothing. Moving from button A to its sibling B in
    // panel P turns {A, P} into {B, P}: A gets an exit, B an enter, P neither.
    for (GameObject* o : chain) {
        const bool wasIn = std::any_of(old.begin(), old.end(), [o](const Ref<GameObject>& r) { return r.Get() == o; });
        if (!wasIn) Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        now.emplace_back(o);
    }
    data.hovered = std::move(now);
    data.pointerEnter = Ref<GameObject>(target);
}

void EventSystem::DeselectIfSelectionChanged(GameObject* hit) {
    // Pressing the selected object or a child without its own select handler keeps the selection;
    // pressing elsewhere, or on nothing, clears it.
    if (GetEventHandler<ISelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::Press(PointerEventData& data, GameObject* hit) {
    data.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    // The way to the press point is not part of a drag, so it must not count as movement in this
    // frame's Drag.
    data.delta = Vector2(0.0f);
    data.pressPosition = data.position;
    data.rawPointerPress = Ref<GameObject>(hit);
    // Comes before the down event, so an object that selects itself in OnPointerDown is not
    // deselected again.
    DeselectIfSelectionChanged(hit);
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Without a down handler, the nearest click handler becomes the pressed object, so it can
    // still be clicked.
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
    data.pointerPress = Ref<GameObject>(press);
    // Searched separately from the pressed object, so a button can take the press while a scroll
    // view above it takes the drag.
    GameObject* drag = GetEventHandler<IDragHandler>(hit);
    data.pointerDrag = Ref<GameObject>(drag);
    // Sent after useDragThreshold was set to true above, so a handler can turn it off for this
    // press.
    Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Drag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!data.pressed || !drag) return;
    if (!data.dragging) {
        const Vector2 moved = data.position - data.pressPosition;
        const float threshold = data.useDragThreshold ? pixelDragThreshold : 0.0f;
        // Squared lengths save a root. With a threshold of 10, a move of (6, 7) gives 85 < 100 and
        // waits, while (6, 8) gives 100 and begins. Without the threshold, any movement begins the
        // drag.
        if (glm::dot(moved, moved) < threshold * threshold || (!data.useDragThreshold && !data.IsPointerMoving())) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        GameObject* press = data.pointerPress.Get();
        // The drag takes over from a different pressed object: that one gets its up now, and
        // clearing pointerPress keeps Release from sending a second. When both are the same
        // object, its up waits for the release.
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress.Reset();
        }
    }
    if (data.IsPointerMoving()) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerEventData& data, GameObject* hit, bool canceled) {
    // A pointer that only hovered has nothing to let go of.
    if (!data.pressed) return;
    GameObject* press = data.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The pressed object must itself be the nearest click handler under the release point, so
    // sliding off a button before letting go does not click it.
    if (!canceled && press && data.eligibleForClick && press == GetEventHandler<IPointerClickHandler>(hit)) {
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // The drop comes before the end drag, so the drop handler runs while pointerDrag and dragging
    // are still set.
    if (!canceled && data.dragging && hit) ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(data); });
    if (data.dragging) {
        Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    // Cleared only after the last event, as the handlers above read this state from the data.
    data.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
}

}  // namespace hf
