#pragma once
// An on/off switch: a click flips `isOn`; `graphic` (the check mark) is shown while on.
// `onValueChanged` runs with the new value whenever it changes, by click or by SetIsOn.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace hf {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& data) override;
    void Awake() override { UpdateGraphic(); }

private:
    void UpdateGraphic();
    bool isOn_ = false;
};

}  // namespace hf
