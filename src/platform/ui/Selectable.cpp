/*
 * Tracks which pointers are inside or pressing a widget and turns that into a tint. The pointer
 * handlers record ids, and LateUpdate works out the state afresh, so a changed flag or CanvasGroup
 * needs no notification to show.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace hf {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at the widget's own object, so a group placed on it counts too; disabled
    // groups are skipped.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (g->isActiveAndEnabled() && !g->interactable) return false;
        }
    }
    return true;
}

// The order is the priority: a pressed pointer that slides off still shows Pressed until it is
// released.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (isPointerDown()) return State::Pressed;
    if (isPointerInside()) return State::Highlighted;
    return State::Normal;
}

RectTransform* Selectable::rectTransform() const { return GetComponent<RectTransform>(); }

// Ids are stored rather than a flag, so one of two pointers leaving does not end the highlight.
void Selectable::OnPointerEnter(PointerEventData& data) { inside_.insert(data.pointerId); }

void Selectable::OnPointerExit(PointerEventData& data) { inside_.erase(data.pointerId); }

void Selectable::OnPointerDown(PointerEventData& data) {
    down_.insert(data.pointerId);
    if (IsInteractable()) {
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
    }
}

void Selectable::OnPointerUp(PointerEventData& data) { down_.erase(data.pointerId); }

void Selectable::LateUpdate() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (transition == Transition::None) {
        // Clears a tint left from before the transition was switched off.
        g->SetTint(Color::white);
        return;
    }
    Color c = colors.normalColor;
    switch (currentState()) {
        case State::Normal: break;
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
    }
    const float m = colors.colorMultiplier;
    g->SetTint(Color(c.r * m, c.g * m, c.b * m, c.a * m));
}

// Ids left behind would show the widget highlighted or pressed when it is enabled again.
void Selectable::OnDisable() {
    inside_.clear();
    down_.clear();
    selected_ = false;
    if (Graphic* g = targetGraphic.Get()) g->SetTint(Color::white);
}

}  // namespace hf
