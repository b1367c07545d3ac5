#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace hf {
namespace {

constexpr float kTau = 6.28318530717958647692f;

// A small deterministic noise source (xorshift32), seeded per clip so a recipe never depends on
// the game's random generator or on what was synthesised before it.
class Noise {
public:
    explicit Noise(std::string_view seedText) {
        uint32_t h = 2166136261u;  // FNV-1a
        for (char c : seedText) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
        state_ = h ? h : 1u;
    }
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// One-pole low-pass; High() gives the complementary high-pass of the same input.
class OnePole {
public:
    OnePole(float cutoffHz, float rate) : a_(1.0f - std::exp(-kTau * cutoffHz / rate)) {}
    float Low(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }
    float High(float x) { return x - Low(x); }

private:
    float a_;
    float y_ = 0.0f;
};

// A sine whose frequency glides exponentially from `from` to `to` with time constant `glide`.
class Sweep {
public:
    Sweep(float from, float to, float glide, float rate) : from_(from), to_(to), glide_(glide), rate_(rate) {}
    float Next(float t) {
        const float f = to_ + (from_ - to_) * std::exp(-t / glide_);
        phase_ += kTau * f / rate_;
        if (phase_ > kTau) phase_ -= kTau;
        return std::sin(phase_);
    }

private:
    float from_, to_, glide_, rate_;
    float phase_ = 0.0f;
};

float Decay(float t, float tau) { return std::exp(-t / tau); }
float Attack(float t, float seconds) { return t >= seconds ? 1.0f : t / seconds; }

// A note with a little second harmonic, from `start` for `length` seconds.
float Note(float t, float start, float hz, float decay, float length) {
    const float local = t - start;
    if (local < 0.0f || local > length) return 0.0f;
    const float env = Attack(local, 0.004f) * Decay(local, decay);
    return env * (std::sin(kTau * hz * local) + 0.3f * std::sin(2.0f * kTau * hz * local));
}

struct Buffer {
    std::vector<float> samples;
    float rate;
    float Time(size_t i) const { return static_cast<float>(i) / rate; }
};

Buffer Make(float seconds, int rate) {
    Buffer b;
    b.rate = static_cast<float>(rate);
    b.samples.assign(static_cast<size_t>(std::lround(seconds * rate)), 0.0f);
    return b;
}

struct ShotRecipe {
    float length;
    float thumpFrom, thumpTo, thumpDecay, thumpLevel;
    float noiseCutoff, noiseDecay, noiseLevel;
    float crackDecay, crackLevel;
    float rumbleDecay, rumbleLevel;
};

// A gunshot: a falling low thump, a burst of coloured noise, a sharp crack at the front and a
// darker rumble tail.
Buffer Shot(std::string_view name, const ShotRecipe& r, int rate) {
    Buffer b = Make(r.length, rate);
    Noise noise(name);
    OnePole body(r.noiseCutoff, b.rate), rumble(500.0f, b.rate), crack(3000.0f, b.rate);
    Sweep thump(r.thumpFrom, r.thumpTo, r.thumpDecay, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        const float n = noise.Next();
        b.samples[i] = r.thumpLevel * Decay(t, r.thumpDecay) * thump.Next(t) +
                       r.noiseLevel * Decay(t, r.noiseDecay) * body.Low(n) * 2.0f +
                       r.crackLevel * Decay(t, r.crackDecay) * crack.High(n) +
                       r.rumbleLevel * Decay(t, r.rumbleDecay) * rumble.Low(n) * 4.0f;
    }
    return b;
}

Buffer Hit(std::string_view name, int rate) {
    Buffer b = Make(0.09f, rate);
    Noise noise(name);
    OnePole hp(2000.0f, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        b.samples[i] = Decay(t, 0.02f) * (std::sin(kTau * 1600.0f * t) + 0.5f * std::sin(kTau * 2400.0f * t)) +
                       0.4f * Decay(t, 0.003f) * hp.High(noise.Next());
    }
    return b;
}

Buffer Impact(std::string_view name, int rate) {
    Buffer b = Make(0.16f, rate);
    Noise noise(name);
    OnePole lo(2500.0f, b.rate), floor(300.0f, b.rate);
    Sweep thud(300.0f, 120.0f, 0.02f, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        const float band = lo.Low(noise.Next());
        b.samples[i] = Decay(t, 0.03f) * (band - floor.Low(band)) * 2.0f + 0.6f * Decay(t, 0.025f) * thud.Next(t);
    }
    return b;
}

Buffer Kill(int rate) {
    Buffer b = Make(0.5f, rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        b.samples[i] = Note(t, 0.0f, 880.0f, 0.06f, 0.14f) + Note(t, 0.1f, 1318.5f, 0.12f, 0.4f);
    }
    return b;
}

Buffer Footstep(std::string_view name, int rate) {
    Buffer b = Make(0.12f, rate);
    Noise noise(name);
    OnePole lo(900.0f, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        b.samples[i] = Attack(t, 0.003f) * (Decay(t, 0.025f) * lo.Low(noise.Next()) * 3.0f +
                                            0.5f * Decay(t, 0.02f) * std::sin(kTau * 90.0f * t));
    }
    return b;
}

Buffer Jump(std::string_view name, int rate) {
    Buffer b = Make(0.18f, rate);
    Noise noise(name);
    OnePole lo(1500.0f, b.rate);
    Sweep rise(250.0f, 520.0f, 0.05f, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        const float env = Attack(t, 0.01f) * Decay(t, 0.06f);
        b.samples[i] = env * (rise.Next(t) + 0.6f * lo.Low(noise.Next()));
    }
    return b;
}

Buffer Land(std::string_view name, float length, float low, float decay, int rate) {
    Buffer b = Make(length, rate);
    Noise noise(name);
    OnePole lo(700.0f, b.rate);
    Sweep thud(low * 2.2f, low, decay, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        b.samples[i] = Attack(t, 0.002f) *
                       (Decay(t, decay) * thud.Next(t) + Decay(t, decay * 0.8f) * lo.Low(noise.Next()) * 3.0f);
    }
    return b;
}

Buffer FallDamage(std::string_view name, int rate) {
    Buffer b = Land(name, 0.38f, 42.0f, 0.1f, rate);
    // A low, sour second tone says "that hurt" on top of the landing.
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        b.samples[i] += 0.35f * Attack(t, 0.02f) * Decay(t, 0.12f) *
                        (std::sin(kTau * 233.0f * t) + std::sin(kTau * 247.0f * t));
    }
    return b;
}

Buffer Pickup(int rate) {
    Buffer b = Make(0.34f, rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        b.samples[i] = Note(t, 0.0f, 1046.5f, 0.05f, 0.18f) + Note(t, 0.07f, 1318.5f, 0.05f, 0.18f) +
                       Note(t, 0.14f, 1568.0f, 0.08f, 0.2f);
    }
    return b;
}

Buffer WeaponSwitch(std::string_view name, int rate) {
    Buffer b = Make(0.16f, rate);
    Noise noise(name);
    OnePole hp(3000.0f, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        const float n = hp.High(noise.Next());
        float s = 0.0f;
        for (float click : {0.0f, 0.08f}) {
            const float local = t - click;
            if (local < 0.0f) continue;
            s += Decay(local, 0.006f) * n + 0.5f * Decay(local, 0.012f) * std::sin(kTau * 2200.0f * local);
        }
        b.samples[i] = s;
    }
    return b;
}

Buffer UiClick(std::string_view name, int rate) {
    Buffer b = Make(0.05f, rate);
    Noise noise(name);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        b.samples[i] = Decay(t, 0.008f) * std::sin(kTau * 1900.0f * t) + 0.3f * Decay(t, 0.002f) * noise.Next();
    }
    return b;
}

Buffer Banner(int rate) {
    Buffer b = Make(1.1f, rate);
    const float chord[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        float s = 0.0f;
        for (int k = 0; k < 4; ++k) s += Note(t, 0.04f * k, chord[k], 0.35f, 1.1f);
        // A soft low swell under the chord.
        s += 0.5f * Attack(t, 0.15f) * Decay(t, 0.4f) * std::sin(kTau * 261.63f * t);
        b.samples[i] = s;
    }
    return b;
}

// Short ramps at both ends so a clip never starts or stops with a click, then a gain that puts
// its loudest sample at `peak`.
void Finish(Buffer& b, float peak) {
    const size_t n = b.samples.size();
    const size_t head = std::min(n / 4, static_cast<size_t>(b.rate * 0.001f));
    const size_t tail = std::min(n / 4, static_cast<size_t>(b.rate * 0.01f));
    for (size_t i = 0; i < head; ++i) b.samples[i] *= static_cast<float>(i) / head;
    for (size_t i = 0; i < tail; ++i) b.samples[n - 1 - i] *= static_cast<float>(i) / tail;
    float loudest = 0.0f;
    for (float s : b.samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0.0f) {
        for (float& s : b.samples) s *= peak / loudest;
    }
}

struct Recipe {
    std::string name;
    float peak;
    std::function<Buffer(std::string_view, int)> make;
};

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"shot_rifle", 0.85f,
         [](std::string_view n, int r) {
             return Shot(n, {0.35f, 160.0f, 55.0f, 0.06f, 1.0f, 3500.0f, 0.07f, 0.8f, 0.004f, 0.5f, 0.15f, 0.25f}, r);
         }},
        {"shot_pistol", 0.8f,
         [](std::string_view n, int r) {
             return Shot(n, {0.22f, 220.0f, 90.0f, 0.035f, 0.9f, 5000.0f, 0.04f, 0.8f, 0.003f, 0.6f, 0.08f, 0.15f}, r);
         }},
        {"shot_shotgun", 0.9f,
         [](std::string_view n, int r) {
             return Shot(n, {0.6f, 110.0f, 40.0f, 0.12f, 1.2f, 2200.0f, 0.14f, 1.0f, 0.005f, 0.3f, 0.25f, 0.4f}, r);
         }},
        {"shot_smg", 0.75f,
         [](std::string_view n, int r) {
             return Shot(n, {0.14f, 260.0f, 120.0f, 0.02f, 0.8f, 6000.0f, 0.025f, 0.8f, 0.002f, 0.5f, 0.05f, 0.1f}, r);
         }},
        {"hit", 0.6f, [](std::string_view n, int r) { return Hit(n, r); }},
        {"impact", 0.7f, [](std::string_view n, int r) { return Impact(n, r); }},
        {"kill", 0.6f, [](std::string_view, int r) { return Kill(r); }},
        {"footstep", 0.45f, [](std::string_view n, int r) { return Footstep(n, r); }},
        {"jump", 0.45f, [](std::string_view n, int r) { return Jump(n, r); }},
        {"land", 0.6f, [](std::string_view n, int r) { return Land(n, 0.22f, 50.0f, 0.05f, r); }},
        {"fall_damage", 0.75f, [](std::string_view n, int r) { return FallDamage(n, r); }},
        {"pickup", 0.55f, [](std::string_view, int r) { return Pickup(r); }},
        {"weapon_switch", 0.5f, [](std::string_view n, int r) { return WeaponSwitch(n, r); }},
        {"ui_click", 0.5f, [](std::string_view n, int r) { return UiClick(n, r); }},
        {"banner", 0.6f, [](std::string_view, int r) { return Banner(r); }},
    };
    return recipes;
}

}  // namespace

const std::vector<std::string>& ClipSynth::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& r : Recipes()) out.push_back(r.name);
        return out;
    }();
    return names;
}

std::vector<float> ClipSynth::Synthesize(std::string_view name, int sampleRate) {
    const int rate = std::clamp(sampleRate, 8000, 96000);
    for (const auto& r : Recipes()) {
        if (r.name != name) continue;
        Buffer b = r.make(r.name, rate);
        Finish(b, r.peak);
        return std::move(b.samples);
    }
    return {};
}

}  // namespace hf
