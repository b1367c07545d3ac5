#pragma once
// Builds a hero's gun template from primitives: receiver, grip, stock and magazine as its
// proportions call for, handguard, barrel with muzzle brake, rear and front sights, and the
// gloved hands with their forearms that hold it; a muzzle transform just past the barrel's
// end (bullets and the flash leave along its forward axis, +Z). The template
// root carries the WeaponController (tuned from a GunTuning), an AudioSource in "Weapons", the
// firing animation and the overheat and reload motion (GunHeatPose on "Model/Pose", which
// holds every piece; the muzzle stays outside it, on the aim).
#include "game/weapons/GunTuning.h"
#include "platform/core/Prefab.h"

namespace hf {

class GunModel {
public:
    static Prefab Build(const GunTuning& tuning);
    // Applies the tuning numbers and the shot sound to a gun.
    static void Apply(const GunTuning& tuning, WeaponController& gun);
};

}  // namespace hf
