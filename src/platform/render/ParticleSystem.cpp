/*
 * Emits, moves and retires particles on the CPU. Play starts a cycle, and Update passes the frame
 * time to Simulate, which ages existing particles, removes dead ones and then lets RunEmission add
 * new ones through Emit and Spawn. The emission state is separate from the particle list, so
 * particles go on living after emission ends.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace hf {
namespace {
// Keeps the cycle loop in Simulate from running on a zero or negative duration.
constexpr float kShortestCycle = 1e-3f;
// A frame far longer than a cycle would otherwise loop many times; past this many cycles in
// one step the rest is skipped.
constexpr int kMaxCyclesPerStep = 8;
}  // namespace

float ParticleSystem::Random01() {
    // Zero marks an unseeded generator, and the shifts below could never leave it. The seed is
    // read only on the first draw, so a later Play continues the sequence.
    if (rng_ == 0) {
        const uint32_t fromId = id().index * 2654435761u ^ 0x9e3779b9u;
        rng_ = settings.seed != 0 ? settings.seed : fromId;
        if (rng_ == 0) rng_ = 1;
    }
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// Restarts the cycle but keeps particles that are still alive, so repeated effects overlap.
void ParticleSystem::Play() {
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    emittedInCycle_ = 0;
    // Bursts at the start of the cycle come out at once, so a flash shows in the frame it
    // was asked for.
    for (const ParticleBurst& b : settings.bursts) {
        if (b.time <= 0.0f) Emit(b.count);
    }
}

// Without `clear`, living particles still move and age out, since Simulate does not depend on
// `playing_`.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < settings.maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    Vector3 direction;
    Vector3 position(0.0f);
    if (settings.shape == ParticleShape::Sphere) {
        // A uniform z with a uniform angle spreads directions evenly over the sphere, without
        // crowding the poles.
        const float z = Random01() * 2.0f - 1.0f;
        const float phi = Random01() * 2.0f * Mathf::PI;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = Vector3(r * std::cos(phi), r * std::sin(phi), z);
        // The cube root fills the volume evenly: a draw of 0.125 gives half the radius, which
        // encloses an eighth of the volume.
        position = direction * (settings.shapeRadius * std::cbrt(Random01()));
    } else {
        // The square root offsets crowding around the axis; a draw of 0.25 gives half the cone
        // angle.
        const float theta = std::clamp(settings.shapeAngle, 0.0f, 90.0f) * Mathf::Deg2Rad * std::sqrt(Random01());
        const float phi = Random01() * 2.0f * Mathf::PI;
        direction = Vector3(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
        if (settings.shapeRadius > 0.0f) {
            const float rr = settings.shapeRadius * std::sqrt(Random01());
            const float a = Random01() * 2.0f * Mathf::PI;
            position = Vector3(rr * std::cos(a), rr * std::sin(a), 0.0f);
        }
    }
    Particle p;
    const float speed = Pick(settings.startSpeed);
    if (settings.simulationSpace == ParticleSpace::World) {
        p.position = transform().TransformPoint(position);
        p.velocity = transform().TransformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    p.lifetime = std::max(1e-3f, Pick(settings.startLifetime));
    p.startSize = Pick(settings.startSize);
    p.rotation = Random01() * 360.0f;
    particles_.push_back(p);
}

void ParticleSystem::RunEmission(float from, float to) {
    for (const ParticleBurst& b : settings.bursts) {
        // Open at `from` and closed at `to`, so a burst on a frame boundary fires once. Bursts at
        // time zero are left to Play and to the cycle restart.
        if (b.time > from && b.time <= to) Emit(b.count);
    }
    // Counted from the start of the cycle rather than summed per frame, so rounding of many
    // small steps never loses a particle: a cycle of rate x duration emits exactly that many.
    const int due = static_cast<int>(std::floor(std::max(0.0f, settings.emissionRate) * to + 1e-3f));
    // At 10 per second, reaching 0.25 s makes 2 due, and 0.35 s makes 3, so one more is emitted. A
    // negative difference emits nothing.
    Emit(due - emittedInCycle_);
    // Counts what was due even if the cap dropped some, so missed particles are not made up later.
    emittedInCycle_ = std::max(emittedInCycle_, due);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // The clamp stops a long frame from reversing the velocity; a drag of 0.4 over 0.5 s keeps 0.8
    // of it.
    const float keep = std::clamp(1.0f - settings.drag * dt, 0.0f, 1.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= settings.gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
    }
    // Removal precedes emission, so the freed places count towards this step's cap.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    if (emitting_) {
        const float duration = std::max(kShortestCycle, settings.duration);
        float from = cycleTime_;
        cycleTime_ += dt;
        int cycles = 0;
        while (emitting_ && cycleTime_ >= duration) {
            RunEmission(from, duration);  // the rest of the cycle that just ended
            if (!settings.looping) {
                emitting_ = false;
                break;
            }
            cycleTime_ -= duration;
            from = 0.0f;
            emittedInCycle_ = 0;
            // Drops the remaining whole cycles but keeps the position within the current one: 1.25
            // s left of a 0.1 s cycle becomes about 0.05 s.
            if (++cycles >= kMaxCyclesPerStep) cycleTime_ = std::fmod(cycleTime_, duration);
            for (const ParticleBurst& b : settings.bursts) {
                if (b.time <= 0.0f) Emit(b.count);
            }
        }
        if (emitting_) RunEmission(from, cycleTime_);
    }
    // A one-shot effect counts as playing until its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Color::Lerp(settings.startColor, settings.endColor, p.normalizedAge());
}

// Scales from the particle's own start size: 0.2 with an end multiplier of 1.6 is 0.26 at half its
// life.
float ParticleSystem::SizeOf(const Particle& p) const {
    return p.startSize * Mathf::Lerp(1.0f, settings.endSizeMultiplier, std::clamp(p.normalizedAge(), 0.0f, 1.0f));
}

Vector3 ParticleSystem::WorldPositionOf(const Particle& p) const {
    return settings.simulationSpace == ParticleSpace::World ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::OnEnable() {
    if (settings.playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

}  // namespace hf
