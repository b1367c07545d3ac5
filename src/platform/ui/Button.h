#pragma once
// A push button: `onClick` runs when a pointer that went down on the button is released over
// it (and no drag took the press over), while the button is interactable.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace hf {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // Clicks from code, with the same checks as a pointer click.
    void Press();
};

}  // namespace hf
