#pragma once
// The desktop input handler of the hero, its weapon side: fire, aim, weapon switch and selection
// from the keyboard, mouse and gamepad, and the on-screen switch button. Every query reports
// nothing unless the handler is enabled and the cursor is locked, which the handler does (and
// hides it) when it starts.
// Fire down / released are the edges of "held" against its value at the end of the previous
// frame (LateUpdate records it).
#include "platform/core/Component.h"

namespace hf {

class AutoShoot;

class PlayerInputHandler : public Component {
public:
    // The "Gamepad Fire" axis counts as held from this value on.
    float triggerAxisThreshold = 0.4f;
    // The mouse button "Fire" is read only with this set.
    bool enableMouse = true;
    // Set to 1 by the on-screen switch button; the weapon manager takes it and resets it to 0.
    int change_index = 0;
    AutoShoot* autoShoot = nullptr;

    void Start() override;
    void LateUpdate() override;

    bool GetFireInputDown() const;
    bool GetFireInputHeld() const;
    bool GetFireInputReleased() const;
    bool GetAimInputHeld() const;
    // -1, 0 or +1; scrolling up selects the previous weapon.
    int GetSwitchWeaponInput() const;
    // 1..6 for the number keys pressed this frame, else 0.
    int GetSelectWeaponInput() const;
    void ChangeWeaponButton();

private:
    bool CanProcessInput() const;
    bool fireInputWasHeld_ = false;
};

}  // namespace hf
