#pragma once
// What a particle system emits and how its particles live. Ranges are picked uniformly per
// particle, both ends included. Distances in world units, times in seconds.
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/ProceduralTexture.h"

namespace hf {

struct ParticleRange {
    float min = 1.0f;
    float max = 1.0f;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds after Play (within each loop)
    int count = 10;
};

enum class ParticleShape {
    Cone,    // from the object's origin along its forward axis, spread up to `shapeAngle`
    Sphere,  // from anywhere inside `shapeRadius`, outward
};

enum class ParticleSpace {
    World,  // particles stay where they were emitted when the object moves
    Local,  // particles move with the object
};

enum class ParticleBlend {
    Alpha,     // see-through smoke, blood
    Additive,  // light: flashes, sparks
};

struct ParticleSettings {
    float duration = 1.0f;  // length of one emission cycle
    bool looping = true;    // cycles repeat until Stop; otherwise emission ends after one
    bool playOnAwake = true;

    ParticleRange startLifetime{1.0f, 1.0f};
    ParticleRange startSpeed{1.0f, 2.0f};
    ParticleRange startSize{0.2f, 0.2f};
    Color startColor = Color::white;
    Color endColor = Color::white.WithAlpha(0.0f);  // colour at the end of a particle's life
    float endSizeMultiplier = 1.0f;                 // size at the end of life, times the start size
    float gravity = 0.0f;                           // units/s^2 downward; negative rises
    float drag = 0.0f;                              // fraction of the speed lost per second

    float emissionRate = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // degrees, cone half angle
    float shapeRadius = 0.0f;

    int maxParticles = 200;  // emission beyond this is dropped
    ParticleSpace simulationSpace = ParticleSpace::World;
    ParticleBlend blend = ParticleBlend::Alpha;
    ProceduralTexture texture = ProceduralTexture::SoftDot;

    uint32_t seed = 0;  // 0: taken from the component, so two systems differ
};

}  // namespace hf
