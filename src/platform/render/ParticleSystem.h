#pragma once
// CPU particles drawn as camera-facing quads. The component advances its own particles in its
// Update with the frame time, so it behaves the same with or without a window, and it uses
// its own random numbers so effects never shift the game's seeded sequence.
//
//   auto& fx = obj.AddComponent<ParticleSystem>(ParticlePresets::Impact());
//   fx.Play();        // bursts and emission restart from the beginning of a cycle
//   fx.Emit(5);       // five more at once, playing or not
//   fx.Stop();        // no new particles; the living ones fade out
//   fx.Clear();       // every particle gone now
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Color.h"
#include "platform/render/ParticleSettings.h"

namespace hf {

struct Particle {
    Vector3 position{0.0f};  // world space, or the object's space with ParticleSpace::Local
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    float rotation = 0.0f;  // degrees about the view axis

    float normalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings s) : settings(std::move(s)) {}

    ParticleSettings settings;

    void Play();
    // Stops emitting; with `clear` the living particles go too.
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles now (up to maxParticles), whether playing or not.
    void Emit(int count);
    // Advances emission and particles by `dt` seconds (Update does this each frame).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Colour and size of a particle at its age (what the renderer draws).
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // A particle's position in world space.
    Vector3 WorldPositionOf(const Particle& p) const;

    void OnEnable() override;
    void Update() override;

private:
    float Random01();
    float Pick(const ParticleRange& range) { return range.min + (range.max - range.min) * Random01(); }
    void Spawn();
    void RunEmission(float from, float to);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    int emittedInCycle_ = 0;
    uint32_t rng_ = 0;
};

}  // namespace hf
