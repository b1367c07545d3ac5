/*
 * Pointer events become one pressed flag, which UpdateState passes on to the visuals, the aiming
 * flag and manual fire. Down, up and drag events also go to the look pad, whatever the button's
 * role.
 */
#include "game/player/TouchButton.h"

#include "game/player/AutoShoot.h"
#include "game/player/TouchController.h"
#include "game/weapons/PlayerWeaponsManager.h"

namespace hf {

// Only the visuals: the role's targets keep their own start state.
void TouchButton::Start() { ShowVisuals(); }

void TouchButton::OnPointerDown(PointerEventData& data) {
    if (controller) controller->StartMove(data);
    active = true;
    UpdateState();
    // Runs only on a real press: a finger sliding on changes the state but never triggers this
    // action.
    if (pressed) pressed();
}

void TouchButton::OnPointerUp(PointerEventData& data) {
    if (controller) controller->PointerUp(data);
    active = false;
    UpdateState();
}

void TouchButton::OnDrag(PointerEventData& data) {
    if (controller) controller->Drag(data);
}

void TouchButton::OnEndDrag(PointerEventData& data) {
    if (controller) controller->EndDrag(data);
}

void TouchButton::OnPointerEnter(PointerEventData&) {
    if (!enableEnterEvent) return;
    active = true;
    UpdateState();
}

// The look pad is not told, so a finger pressed here keeps turning the view after sliding off.
void TouchButton::OnPointerExit(PointerEventData&) {
    if (!disableOnExit) return;
    active = false;
    UpdateState();
}

void TouchButton::ShowVisuals() {
    if (enable) enable->SetActive(active);
    if (disable) disable->SetActive(!active);
}

void TouchButton::UpdateState() {
    ShowVisuals();
    if (aim && manager) manager->aiming = active;
    if (shoot && autoShoot) {
        if (active) {
            // Not edge-filtered: an enter followed by a down calls this twice.
            autoShoot->ManualShoot();
        } else {
            autoShoot->StopManualShoot();
        }
    }
}

}  // namespace hf
