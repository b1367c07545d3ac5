#pragma once
// Base of the interactive widgets (Button, Toggle, Slider, Dropdown, InputField): the
// `interactable` switch and the colour tint of `targetGraphic` for the normal, highlighted
// (a pointer inside), pressed (a pointer down on it) and disabled states. The tint is applied
// in LateUpdate, so it is current for the frame being drawn.
//
// A widget is interactable when its own flag is set and every CanvasGroup above it is
// interactable; a widget that is not keeps receiving nothing useful (events are ignored).
// Subclasses overriding a pointer handler call the base one first.
#include <set>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Color.h"
#include "platform/ui/EventInterfaces.h"

namespace hf {

class Graphic;
class RectTransform;

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    struct ColorBlock {
        Color normalColor = Color::white;
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    State currentState() const;
    bool isPointerInside() const { return !inside_.empty(); }
    bool isPointerDown() const { return !down_.empty(); }
    bool isSelected() const { return selected_; }
    RectTransform* rectTransform() const;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    // Selects the widget in the event system (when interactable).
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect() override { selected_ = true; }
    void OnDeselect() override { selected_ = false; }

    void LateUpdate() override;
    void OnDisable() override;

private:
    std::set<int> inside_;
    std::set<int> down_;
    bool selected_ = false;
};

}  // namespace hf
