#pragma once
// An info panel that opens while the pointer rests on this HUD element.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventInterfaces.h"

namespace hf {

class ExtraInformation : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    Ref<GameObject> panel;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
};

}  // namespace hf
