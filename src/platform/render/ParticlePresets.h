#pragma once
// Ready-made settings for the game's effects. None plays on awake: the game calls Play (or
// Emit) when the effect happens. Tweak the returned settings freely before use.
#include "platform/render/ParticleSettings.h"

namespace hf {

class ParticlePresets {
public:
    // A short additive flash at a muzzle, pointing along the object's forward axis.
    static ParticleSettings MuzzleFlash();
    // Sparks and dust where a bullet hits, thrown back along the object's forward axis.
    static ParticleSettings Impact();
    // Dark red droplets that fall.
    static ParticleSettings Blood();
    // A slowly rising, looping green cloud of `radius` units.
    static ParticleSettings GasCloud(float radius = 1.5f);
};

}  // namespace hf
