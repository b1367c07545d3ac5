/*
 * Copies the firing gun's owner, muzzle velocity and charge into the projectile, or clears them
 * without a gun; onShoot runs last, so it sees the launch values set.
 */
#include "game/weapons/ProjectileBase.h"

#include "game/weapons/WeaponController.h"

namespace hf {

void ProjectileBase::Shoot(WeaponController* controller) {
    if (controller) {
        owner = controller->owner;
        inheritedMuzzleVelocity = controller->muzzleWorldVelocity;
        initialCharge = controller->currentCharge;
    } else {
        owner.Reset();
        inheritedMuzzleVelocity = Vec3::zero;
        initialCharge = 0.0f;
    }
    initialPosition = transform().position();
    initialDirection = transform().forward();
    if (onShoot) onShoot();
}

}  // namespace hf
