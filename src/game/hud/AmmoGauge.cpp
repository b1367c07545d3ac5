/*
 * Each frame turns the current gun's ammunition into a bar fill, a color and a whole shot count,
 * writing to the widgets only on a change. Without a gun the bar is full and the count 0.
 */
#include "game/hud/AmmoGauge.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/player/Player.h"
#include "game/weapons/WeaponController.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf {

void AmmoGauge::LateUpdate() {
    if (!fill) return;
    const WeaponController* gun = player ? player->weaponController : nullptr;
    const float ratio = gun ? Mathf::Clamp01(gun->currentAmmoRatio) : 1.0f;
    const bool locked = gun && gun->weaponLocked;
    // Whole shots: a shot needs one unit of ammunition.
    const int shots = gun ? static_cast<int>(std::floor(std::max(0.0f, gun->m_CurrentAmmo))) : 0;
    if (count && shots != shownCount_) {
        shownCount_ = shots;
        count->text = std::to_string(shots);
    }
    // `shown_` starts at -1, outside the clamped 0..1, so the first pass gets through and writes.
    if (ratio == shown_ && locked == shownLocked_) return;  // nothing changed since the last frame
    shown_ = ratio;
    shownLocked_ = locked;
    fill->fillAmount = ratio;
    fill->color = locked ? lockedColor : readyColor;
}

}  // namespace hf
