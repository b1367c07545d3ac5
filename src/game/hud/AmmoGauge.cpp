/*
 * Mirrors the gun's state into one image, writing to it only when the ratio or the lock has
 * changed.
 */
#include "game/hud/AmmoGauge.h"

#include "game/player/Player.h"
#include "game/weapons/WeaponController.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"

namespace hf {

void AmmoGauge::LateUpdate() {
    if (!fill) return;
    const WeaponController* gun = player ? player->weaponController : nullptr;
    // Without a player or a gun the gauge reads full and unlocked.
    const float ratio = gun ? Mathf::Clamp01(gun->currentAmmoRatio) : 1.0f;
    const bool locked = gun && gun->weaponLocked;
    // `shown_` starts at -1, outside the clamped 0 to 1, so the first pass gets through and
    // writes.
    if (ratio == shown_ && locked == shownLocked_) return;  // nothing changed since the last frame
    shown_ = ratio;
    shownLocked_ = locked;
    fill->fillAmount = ratio;
    fill->color = locked ? lockedColor : readyColor;
}

}  // namespace hf
