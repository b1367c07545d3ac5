/*
 * Consumes the two shared flags once per frame, so hits landing between two updates share one hide
 * timer.
 */
#include "game/weapons/ShootEffects.h"

namespace hf {

void ShootEffects::Update() {
    if (crosshair_active) {
        if (crosshair) crosshair->SetActive(true);
        crosshair_active = false;
    }
    if (startTimer) {
        startTimer = false;
        StartRoutine(HideLater());
    }
}

Routine ShootEffects::HideLater() {
    co_await wait(kMarkerSeconds);
    if (crosshair) crosshair->SetActive(false);
}

}  // namespace hf
