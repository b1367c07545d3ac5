#pragma once
// Builds a hero's gun template from primitives: a body box, a grip box, a barrel cylinder and a
// muzzle transform at the barrel's end (bullets leave along its forward axis, +Z). The template
// root carries the WeaponController (tuned from a GunTuning) and an AudioSource in "Weapons".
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
