#pragma once
// An on-screen button of touch play: fire (`shoot`), aim-down-sights (`aim`) or plain. While a
// finger holds it the button also works as a look pad: it hands its finger to `controller`, so
// dragging on the fire button still turns the view.
//
// Pressed state (`active`): set by the pointer down, cleared by the pointer up (which the
// event system sends to the pressed button wherever the finger is lifted); with
// `enableEnterEvent` a finger sliding onto it presses it, with `disableOnExit` one sliding off
// releases it. Every change shows `enable` (pressed) or `disable` (released) and, for the fire
// role, asks auto-shoot for manual fire or its end: those act only while auto-shoot is
// switched off, so with it on the button only turns the view. A finger that slid on needs
// `disableOnExit` too: its up goes to the object it was pressed on, and only the exit when it
// lifts tells the button. Main thread only.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventInterfaces.h"

namespace hf {

class PlayerWeaponsManager;
class TouchController;
class AutoShoot;

class TouchButton : public Component,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IDragHandler,
                    public IEndDragHandler,
                    public IPointerEnterHandler,
                    public IPointerExitHandler {
public:
    PlayerWeaponsManager* manager = nullptr;
    TouchController* controller = nullptr;
    bool active = false;
    bool enableEnterEvent = false;
    bool disableOnExit = false;
    bool aim = false;
    bool shoot = false;
    Ref<GameObject> enable;
    Ref<GameObject> disable;
    AutoShoot* autoShoot = nullptr;
    // A plain button's action (jump, crouch, gun change), run on the press itself.
    std::function<void()> pressed;

    void Start() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    // Shows the visuals of `active` and passes it to the button's role.
    void UpdateState();

private:
    void ShowVisuals();
};

}  // namespace hf
