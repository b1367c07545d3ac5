/*
 * Copies one row of the five tables into the bullet's damage and the projectile's flight values.
 */
#include "game/weapons/Bullet.h"

#include <string>

#include "game/weapons/ProjectileStandard.h"
#include "platform/core/Log.h"

namespace hf {

void Bullet::UpdateBullet(int index_, ProjectileStandard* projectile) {
    const auto fits = [index_](const std::vector<float>& table) {
        return index_ >= 0 && static_cast<size_t>(index_) < table.size();
    };
    // Every table is checked before the first write, so a rejected set never leaves a mix of two;
    // with tables of 4 entries, index 4 is refused.
    if (!fits(damages) || !fits(radius) || !fits(speed) || !fits(gravity) || !fits(correction)) {
        Log::Error("Bullet set " + std::to_string(index_) + " is not in the bullet tables");
        return;
    }
    const auto i = static_cast<size_t>(index_);
    index = index_;
    damage = damages[i];
    if (!projectile) return;
    projectile->radius = radius[i];
    projectile->speed = speed[i];
    projectile->gravityDownAcceleration = gravity[i];
    projectile->trajectoryCorrectionDistance = correction[i];
}

}  // namespace hf
