/*
 * Fills in ParticleSettings for the game's effects. The three short effects start from Burst and
 * override its fields, while the gas cloud emits continuously and sets its own timing.
 */
#include "platform/render/ParticlePresets.h"

namespace hf {
namespace {

// A burst of `count` particles at the start of a short, non-looping effect played on demand.
ParticleSettings Burst(float duration, int count) {
    ParticleSettings s;
    // Limits emission only; particles already out live on for their own lifetime, which may be
    // longer.
    s.duration = duration;
    s.looping = false;
    s.playOnAwake = false;
    s.emissionRate = 0.0f;
    s.bursts = {{0.0f, count}};
    return s;
}

}  // namespace

ParticleSettings ParticlePresets::MuzzleFlash() {
    ParticleSettings s = Burst(0.05f, 6);
    s.startLifetime = {0.04f, 0.07f};
    s.startSpeed = {0.5f, 2.0f};
    s.startSize = {0.12f, 0.25f};
    s.startColor = Color(1.0f, 0.85f, 0.45f, 1.0f);
    s.endColor = Color(1.0f, 0.45f, 0.1f, 0.0f);
    s.endSizeMultiplier = 1.6f;
    s.shapeAngle = 12.0f;
    // Room for four overlapping flashes of 6; particles beyond the cap are dropped.
    s.maxParticles = 24;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings ParticlePresets::Impact() {
    ParticleSettings s = Burst(0.1f, 14);
    s.startLifetime = {0.2f, 0.45f};
    s.startSpeed = {1.5f, 4.5f};
    s.startSize = {0.03f, 0.08f};
    s.startColor = Color(1.0f, 0.8f, 0.5f, 1.0f);
    s.endColor = Color(0.5f, 0.5f, 0.5f, 0.0f);
    s.gravity = 6.0f;
    s.shapeAngle = 40.0f;
    s.maxParticles = 64;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings ParticlePresets::Blood() {
    ParticleSettings s = Burst(0.1f, 22);
    s.startLifetime = {0.35f, 0.7f};
    s.startSpeed = {1.0f, 3.5f};
    s.startSize = {0.05f, 0.13f};
    s.startColor = Color(0.55f, 0.02f, 0.02f, 0.95f);
    s.endColor = Color(0.35f, 0.0f, 0.0f, 0.0f);
    s.endSizeMultiplier = 0.6f;
    s.gravity = 9.81f;
    s.shapeAngle = 45.0f;
    // Two bursts of 22 fit in full, and a third would get only the remaining 20 places.
    s.maxParticles = 64;
    return s;
}

ParticleSettings ParticlePresets::GasCloud(float radius) {
    ParticleSettings s;
    s.duration = 1.0f;
    s.looping = true;
    s.playOnAwake = false;
    s.startLifetime = {2.0f, 3.2f};
    s.startSpeed = {0.1f, 0.5f};
    // Sized from the radius so the puffs overlap at any scale: a radius of 1.5 gives 0.9 to 1.65
    // units at birth.
    s.startSize = {radius * 0.6f, radius * 1.1f};
    s.startColor = Color(0.45f, 0.85f, 0.25f, 0.45f);
    s.endColor = Color(0.35f, 0.7f, 0.2f, 0.0f);
    s.endSizeMultiplier = 1.8f;
    s.gravity = -0.12f;
    // Together with the gravity above, drag steers the rise towards about 0.12 / 0.4 = 0.3 units
    // per second.
    s.drag = 0.4f;
    s.emissionRate = 22.0f;
    s.shape = ParticleShape::Sphere;
    s.shapeRadius = radius;
    // At 22 per second and at most 3.2 seconds of life, about 70 particles are alive at once, well
    // under this cap.
    s.maxParticles = 160;
    s.texture = ProceduralTexture::Smoke;
    return s;
}

}  // namespace hf
