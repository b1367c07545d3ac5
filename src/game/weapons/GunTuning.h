#pragma once
// Tuning of one hero's gun, as content/heroes.json gives it, and the look of its model.
#include <string>

#include "game/weapons/WeaponController.h"

namespace hf {

struct GunTuning {
    std::string name = "Rifle";
    WeaponShootType shootType = WeaponShootType::Automatic;
    float delayBetweenShots = 0.12f;
    float bulletSpreadAngle = 1.0f;
    int bulletsPerShot = 1;
    float recoilForce = 0.3f;
    float aimZoomRatio = 0.7f;
    float ammoReloadRate = 4.0f;
    float lockReloadRate = 3.0f;
    float ammoReloadDelay = 0.5f;
    float maxAmmo = 20.0f;
    std::string shotClip = "shot_rifle";
    // Model: barrel length and body colour.
    float barrelLength = 0.5f;
    Color color{0.25f, 0.27f, 0.3f, 1.0f};
};

}  // namespace hf
