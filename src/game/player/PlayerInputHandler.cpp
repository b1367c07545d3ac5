#include "game/player/PlayerInputHandler.h"

#include "game/player/AutoShoot.h"
#include "game/progression/PrefKeys.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {
namespace {

// Only the sign counts, and it is reversed: 0.3 gives -1 and -0.3 gives 1, so a fast scroll still
// moves one step.
int SwitchFromAxis(float v) {
    if (v > 0.0f) return -1;
    if (v < 0.0f) return 1;
    return 0;
}

}  // namespace

void PlayerInputHandler::Start() {
    Input::SetCursorLocked(true);
    Input::SetCursorVisible(false);
    LoadSettings();
}

void PlayerInputHandler::LoadSettings() {
    // A stored 0 still leaves a gain of 0.5; a stored 4 gives 1.0.
    lookSensitivity = static_cast<float>(PlayerPrefs::GetInt(prefs::mouse)) * 0.125f + 0.5f;
}

void PlayerInputHandler::LateUpdate() {
    fireInputWasHeld_ = GetFireInputHeld();
    jumpButton_ = false;
    crouchButton_ = false;
}

// A disabled handler (before the start delay, after the end of the match) reports nothing.
bool PlayerInputHandler::CanProcessInput() const { return isActiveAndEnabled() && Input::cursorLocked(); }

bool PlayerInputHandler::GetFireInputHeld() const {
    if (!CanProcessInput()) return false;
    const float axis = Input::GetAxisRaw("Gamepad Fire");
    // A trigger at 0.3 with the threshold at 0.4 returns false here, even while the mouse button
    // is down.
    if (axis != 0.0f) return axis >= triggerAxisThreshold;
    return enableMouse && Input::GetButton("Fire");
}

bool PlayerInputHandler::GetFireInputDown() const { return GetFireInputHeld() && !fireInputWasHeld_; }

// Held also turns false when the cursor is unlocked, so unlocking it in mid-fire counts as a
// release.
bool PlayerInputHandler::GetFireInputReleased() const { return !GetFireInputHeld() && fireInputWasHeld_; }

bool PlayerInputHandler::GetAimInputHeld() const {
    if (!CanProcessInput()) return false;
    const float axis = Input::GetAxisRaw("Gamepad Aim");
    if (axis != 0.0f) return axis > 0.0f;
    return Input::GetButton("Aim");
}

int PlayerInputHandler::GetSwitchWeaponInput() const {
    if (!CanProcessInput()) return 0;
    const float pad = Input::GetAxisRaw("Gamepad Switch");
    // Unlike the wheel, a positive value here means next. There is no edge check, so a deflected
    // axis answers on every call.
    if (pad != 0.0f) return pad > 0.0f ? 1 : -1;
    if (Input::GetButtonDown("Switch")) return 1;
    if (const int wheel = SwitchFromAxis(Input::GetAxisRaw("Mouse ScrollWheel")); wheel != 0) return wheel;
    return SwitchFromAxis(Input::GetAxisRaw("NextWeapon"));
}

int PlayerInputHandler::GetSelectWeaponInput() const {
    if (!CanProcessInput()) return 0;
    constexpr KeyCode keys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6};
    for (int i = 0; i < 6; ++i) {
        if (Input::GetKeyDown(keys[i])) return i + 1;
    }
    return 0;
}

Vector3 PlayerInputHandler::GetMoveInput() const {
    if (!CanProcessInput()) return Vec3::zero;
    const Vector3 move(Input::GetAxisRaw("Horizontal"), 0.0f, Input::GetAxisRaw("Vertical"));
    // Both keys of a diagonal give length 1.41, cut to about 0.71 per axis; a half-tilted stick
    // keeps its smaller length.
    return Vec3::ClampMagnitude(move, 1.0f);
}

float PlayerInputHandler::GetMouseOrStickLookAxis(const char* mouseAxis, const char* stickAxis) const {
    if (!CanProcessInput()) return 0.0f;
    const float stick = Input::GetAxisRaw(stickAxis);
    const bool fromStick = stick != 0.0f;
    float v = fromStick ? stick : Input::GetAxisRaw(mouseAxis);
    if (invertYAxis) v = -v;
    v *= lookSensitivity;
    // A stick gives a rate, the mouse a distance already covered this frame.
    v *= fromStick ? Time::deltaTime() : 0.01f;
    return v;
}

float PlayerInputHandler::GetLookInputsHorizontal() const { return GetMouseOrStickLookAxis("Mouse X", "Look X"); }

// Mouse and stick y grow upward while a positive camera pitch tilts the view down, so the
// vertical look is negated: pushing up looks up (invertYAxis then flips it back).
float PlayerInputHandler::GetLookInputsVertical() const { return -GetMouseOrStickLookAxis("Mouse Y", "Look Y"); }

// A button press holds for the frame it came in: a touch has no cursor to lock.
bool PlayerInputHandler::GetJumpInputDown() const {
    return (isActiveAndEnabled() && jumpButton_) || (CanProcessInput() && Input::GetButtonDown("Jump"));
}

bool PlayerInputHandler::GetCrouchInputDown() const {
    return (isActiveAndEnabled() && crouchButton_) || (CanProcessInput() && Input::GetButtonDown("Crouch"));
}

void PlayerInputHandler::ChangeWeaponButton() {
    if (autoShoot) {
        autoShoot->StopShooting();
        autoShoot->WeaponChanging();
    }
    // Set even without autoShoot, and not gated by the cursor lock as the queries are.
    change_index = 1;
}

}  // namespace hf
