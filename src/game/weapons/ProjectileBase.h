#pragma once
// Launch data of a projectile: who fired it, where from, which way, the muzzle's velocity and
// the gun's charge. Shoot fills them from the gun and then runs `onShoot`, the launch handler
// the projectile's motion component installs when it is enabled.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class WeaponController;
class ProjectileStandard;
class BulletEffect;

class ProjectileBase : public Component {
public:
    Ref<GameObject> owner;
    Vector3 initialPosition{0.0f};
    Vector3 initialDirection{0.0f};
    Vector3 inheritedMuzzleVelocity{0.0f};
    float initialCharge = 0.0f;
    std::function<void()> onShoot;
    Ref<GameObject> impactVFX;
    BulletEffect* impactManager = nullptr;
    ProjectileStandard* standard = nullptr;

    void Shoot(WeaponController* controller);
};

}  // namespace hf
