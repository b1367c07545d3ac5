#pragma once
// The desktop input handler of the hero: movement, look, jump and crouch, and the weapon side
// (fire, aim, weapon switch and selection) from the keyboard, mouse and gamepad, and the
// on-screen switch button. Every query reports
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
    // Look gain; replaced when the handler starts by the stored "mouse" slider x 0.125 + 0.5.
    float lookSensitivity = 1.0f;
    // Kept for browser builds, which this game does not ship.
    float webglLookSensitivityMultiplier = 0.25f;
    // Negates both look axes.
    bool invertYAxis = false;

    void Start() override;
    void LateUpdate() override;
    // Reads the look gain from the stored "mouse" slider (Start does; so does a resume from
    // the pause screen, whose settings may have changed it).
    void LoadSettings();

    bool GetFireInputDown() const;
    bool GetFireInputHeld() const;
    bool GetFireInputReleased() const;
    bool GetAimInputHeld() const;
    // -1, 0 or +1; scrolling up selects the previous weapon, the "Switch" key the next one.
    int GetSwitchWeaponInput() const;
    // 1..6 for the number keys pressed this frame, else 0.
    int GetSelectWeaponInput() const;
    void ChangeWeaponButton();
    // The on-screen jump and crouch buttons: each press counts as that key pressed this frame.
    // A press while the handler is disabled is dropped, not kept for later.
    void JumpButton() { jumpButton_ = isActiveAndEnabled(); }
    void CrouchButton() { crouchButton_ = isActiveAndEnabled(); }

    // ("Horizontal", 0, "Vertical") raw, at most length 1, in the body's local axes.
    Vector3 GetMoveInput() const;
    // The right stick when it is off centre (x lookSensitivity x frame time), else the mouse
    // (x lookSensitivity x 0.01). Positive x turns right; positive y raises the pitch angle.
    float GetLookInputsHorizontal() const;
    float GetLookInputsVertical() const;
    // Pressed this frame.
    bool GetJumpInputDown() const;
    bool GetCrouchInputDown() const;

private:
    bool CanProcessInput() const;
    float GetMouseOrStickLookAxis(const char* mouseAxis, const char* stickAxis) const;
    bool fireInputWasHeld_ = false;
    bool jumpButton_ = false;
    bool crouchButton_ = false;
};

}  // namespace hf
