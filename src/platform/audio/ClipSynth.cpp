/*
 * Synthesises the game's sound clips as plain sample arrays. Synthesize looks a name up in the
 * table from Recipes, runs that recipe at the clamped rate and passes the buffer through Finish,
 * which ramps the ends and sets the loudest sample. Recipes combine small generators (noise,
 * filters, envelopes, oscillators) whose state moves on with each call, so a generator has to be
 * called once for each sample it sounds in. How loud a recipe gets overall does not matter, since
 * Finish rescales it. The noise is seeded from the name, so a name and rate give the same samples
 * each time.
 */
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>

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
        // Xorshift never leaves 0, so a zero hash is replaced by 1.
        state_ = h ? h : 1u;
    }
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state spans 1 to 2^32 - 1, so dividing by 2^31 and taking off 1 gives about -1 to 1;
        // a state of 3 * 2^30 gives 0.5.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// One-pole low-pass; High() gives the complementary high-pass of the same input.
class OnePole {
public:
    // The coefficient is the share of the gap to the input closed per sample: 3000 Hz at 44100
    // samples a second gives about 0.35. A positive cutoff keeps it between 0 and 1, so the filter
    // cannot run away.
    OnePole(float cutoffHz, float rate) : a_(1.0f - std::exp(-kTau * cutoffHz / rate)) {}
    float Low(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }
    // Goes through Low and so moves the filter on; call Low or High for a given sample, not both.
    float High(float x) { return x - Low(x); }

private:
    float a_;
    float y_ = 0.0f;
};

// Two one-poles in a row: a steeper slope for soft thuds and dark noise.
class TwoPole {
public:
    TwoPole(float cutoffHz, float rate) : a_(cutoffHz, rate), b_(cutoffHz, rate) {}
    float Low(float x) { return b_.Low(a_.Low(x)); }

private:
    OnePole a_, b_;
};

// An exponential fall from 1 with time constant `tau`, one sample per call.
class Fall {
public:
    // After tau seconds the value is 1/e, about 0.37; a tau of 0.02 at 44100 takes 882 samples.
    // The factor is so close to 1 that it is kept in double, or rounding would add up over a clip.
    Fall(float tau, float rate) : k_(std::exp(-1.0 / (static_cast<double>(tau) * rate))) {}
    float Next() {
        const double out = v_;
        v_ *= k_;
        return static_cast<float>(out);
    }

private:
    double k_;
    double v_ = 1.0;
};

// A sine by a rotating phasor: a few multiplies per sample instead of a sin call.
class Osc {
public:
    // Each sample turns the point (c_, s_) by the angle w. It starts at angle 0, so the first
    // sample is 0 and the tone does not begin with a jump.
    Osc(float hz, float rate) {
        const double w = 2.0 * 3.14159265358979323846 * hz / rate;
        dc_ = std::cos(w);
        ds_ = std::sin(w);
    }
    float Next() {
        const double out = s_;
        // The new cosine waits in c because the line for s_ still needs the old c_.
        const double c = c_ * dc_ - s_ * ds_;
        s_ = c_ * ds_ + s_ * dc_;
        c_ = c;
        return static_cast<float>(out);
    }

private:
    double c_ = 1.0, s_ = 0.0, dc_ = 1.0, ds_ = 0.0;
};

// A sine whose frequency glides exponentially from `from` to `to` with time constant `glide`.
class Sweep {
public:
    Sweep(float from, float to, float glide, float rate) : from_(from), to_(to), rate_(rate), glide_(glide, rate) {}
    float Next() {
        // Going from 160 to 55 Hz, f is about 94 after one glide time. When from_ is below to_ the
        // difference is negative and the pitch rises, as in Jump.
        const float f = to_ + (from_ - to_) * glide_.Next();
        // The phase is summed step by step because the frequency changes; sin(kTau * f * t) with a
        // moving f would give the wrong pitch.
        phase_ += kTau * f / rate_;
        if (phase_ > kTau) phase_ -= kTau;
        return std::sin(phase_);
    }

private:
    float from_, to_, rate_;
    Fall glide_;
    float phase_ = 0.0f;
};

// A negative t would give a negative gain, so callers pass time since the start of the sound; a
// ramp of 0 seconds gives 1 without dividing.
float Attack(float t, float seconds) { return t >= seconds ? 1.0f : t / seconds; }

// A note with a little second harmonic, from `start` for `length` seconds; the last 15 ms
// fade out so a note cut short does not click.
class Note {
public:
    Note(float start, float hz, float decay, float length, float rate)
        : start_(start), length_(length), fall_(decay, rate), root_(hz, rate), second_(2.0f * hz, rate) {}
    float Next(float t) {
        const float local = t - start_;
        // Outside its window the note leaves its generators untouched, so decay and phase begin at
        // the note's own first sample however late it starts.
        if (local < 0.0f || local > length_) return 0.0f;
        const float release = std::min(1.0f, (length_ - local) / 0.015f);
        return Attack(local, 0.004f) * fall_.Next() * release * (root_.Next() + 0.3f * second_.Next());
    }

private:
    float start_, length_;
    Fall fall_;
    Osc root_, second_;
};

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

// Decays are in seconds, the cutoff and thump pitches in Hz. The table fills this by position and
// the members are all floats, so changing their order would alter the shots without a compile
// error.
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
    // Two poles on the body noise so the tail is dark rather than hissy.
    TwoPole body(r.noiseCutoff, b.rate);
    OnePole rumble(500.0f, b.rate), crack(3000.0f, b.rate);
    Sweep thump(r.thumpFrom, r.thumpTo, r.thumpDecay, b.rate);
    Fall thumpEnv(r.thumpDecay, b.rate), noiseEnv(r.noiseDecay, b.rate), crackEnv(r.crackDecay, b.rate),
        rumbleEnv(r.rumbleDecay, b.rate);
    for (float& out : b.samples) {
        // One draw per sample feeds all three filters. The factors 3 and 4 below make up for level
        // the low-passes take from the noise.
        const float n = noise.Next();
        out = r.thumpLevel * thumpEnv.Next() * thump.Next() + r.noiseLevel * noiseEnv.Next() * body.Low(n) * 3.0f +
              r.crackLevel * crackEnv.Next() * crack.High(n) + r.rumbleLevel * rumbleEnv.Next() * rumble.Low(n) * 4.0f;
    }
    return b;
}

Buffer Hit(std::string_view name, int rate) {
    Buffer b = Make(0.09f, rate);
    Noise noise(name);
    OnePole hp(2000.0f, b.rate);
    Fall ring(0.02f, b.rate), click(0.003f, b.rate);
    Osc low(1600.0f, b.rate), high(2400.0f, b.rate);
    for (float& out : b.samples) {
        out = ring.Next() * (low.Next() + 0.5f * high.Next()) + 0.4f * click.Next() * hp.High(noise.Next());
    }
    return b;
}

Buffer Impact(std::string_view name, int rate) {
    Buffer b = Make(0.16f, rate);
    Noise noise(name);
    OnePole lo(2500.0f, b.rate), floor(300.0f, b.rate);
    Sweep thud(300.0f, 120.0f, 0.02f, b.rate);
    Fall grit(0.03f, b.rate), knock(0.025f, b.rate);
    for (float& out : b.samples) {
        const float band = lo.Low(noise.Next());
        // What lo lets through lies mostly below 2500 Hz; taking away its part below 300 Hz leaves
        // a band between the two.
        out = grit.Next() * (band - floor.Low(band)) * 2.0f + 0.6f * knock.Next() * thud.Next();
    }
    return b;
}

Buffer Kill(int rate) {
    Buffer b = Make(0.5f, rate);
    // The second note starts at 0.1 s while the first sounds until 0.14 s, and it ends at 0.1 +
    // 0.4 = 0.5 s, exactly the buffer's length. Lengthen it and the buffer must grow too, or the
    // note is cut.
    Note first(0.0f, 880.0f, 0.06f, 0.14f, b.rate), second(0.1f, 1318.5f, 0.12f, 0.4f, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        b.samples[i] = first.Next(t) + second.Next(t);
    }
    return b;
}

Buffer Footstep(std::string_view name, int rate) {
    Buffer b = Make(0.12f, rate);
    Noise noise(name);
    TwoPole lo(900.0f, b.rate);
    Fall scuff(0.025f, b.rate), thump(0.02f, b.rate);
    Osc low(90.0f, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        b.samples[i] = Attack(b.Time(i), 0.003f) *
                       (scuff.Next() * lo.Low(noise.Next()) * 3.0f + 0.5f * thump.Next() * low.Next());
    }
    return b;
}

Buffer Jump(std::string_view name, int rate) {
    Buffer b = Make(0.18f, rate);
    Noise noise(name);
    TwoPole lo(1500.0f, b.rate);
    Sweep rise(250.0f, 520.0f, 0.05f, b.rate);
    Fall fall(0.06f, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float env = Attack(b.Time(i), 0.01f) * fall.Next();
        b.samples[i] = env * (rise.Next() + 0.6f * lo.Low(noise.Next()));
    }
    return b;
}

// The thud starts at 2.2 times low and sinks toward it: 50 gives 110 Hz falling to 50. The dust
// fades sooner than the body, with 0.8 of its decay time.
Buffer Land(std::string_view name, float length, float low, float decay, int rate) {
    Buffer b = Make(length, rate);
    Noise noise(name);
    TwoPole lo(700.0f, b.rate);
    Sweep thud(low * 2.2f, low, decay, b.rate);
    Fall body(decay, b.rate), dust(decay * 0.8f, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        b.samples[i] = Attack(b.Time(i), 0.002f) *
                       (body.Next() * thud.Next() + dust.Next() * lo.Low(noise.Next()) * 3.0f);
    }
    return b;
}

Buffer FallDamage(std::string_view name, int rate) {
    Buffer b = Land(name, 0.38f, 42.0f, 0.1f, rate);
    // A low, sour second tone says "that hurt" on top of the landing.
    Fall fall(0.12f, b.rate);
    // About a semitone apart, the two sines beat 14 times a second (247 - 233), which gives the
    // roughness.
    Osc a(233.0f, b.rate), c(247.0f, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        b.samples[i] += 0.35f * Attack(b.Time(i), 0.02f) * fall.Next() * (a.Next() + c.Next());
    }
    return b;
}

Buffer Pickup(int rate) {
    Buffer b = Make(0.34f, rate);
    Note c(0.0f, 1046.5f, 0.05f, 0.18f, b.rate), e(0.07f, 1318.5f, 0.05f, 0.18f, b.rate),
        g(0.14f, 1568.0f, 0.08f, 0.2f, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        b.samples[i] = c.Next(t) + e.Next(t) + g.Next(t);
    }
    return b;
}

// One latch click of the weapon switch, starting at `start`.
class Click {
public:
    Click(float start, float rate) : start_(start), snap_(0.006f, rate), ring_(0.012f, rate), tone_(2200.0f, rate) {}
    float Next(float t, float noise) {
        // Before start the envelopes are not advanced, so the later click still opens at full
        // strength.
        if (t < start_) return 0.0f;
        return snap_.Next() * noise + 0.5f * ring_.Next() * tone_.Next();
    }

private:
    float start_;
    Fall snap_, ring_;
    Osc tone_;
};

Buffer WeaponSwitch(std::string_view name, int rate) {
    Buffer b = Make(0.16f, rate);
    Noise noise(name);
    OnePole hp(3000.0f, b.rate);
    Click out(0.0f, b.rate), in(0.08f, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        const float n = hp.High(noise.Next());
        b.samples[i] = out.Next(t, n) + in.Next(t, n);
    }
    return b;
}

Buffer UiClick(std::string_view name, int rate) {
    Buffer b = Make(0.05f, rate);
    Noise noise(name);
    Fall ring(0.008f, b.rate), tick(0.002f, b.rate);
    Osc tone(1900.0f, b.rate);
    for (float& out : b.samples) out = ring.Next() * tone.Next() + 0.3f * tick.Next() * noise.Next();
    return b;
}

Buffer Banner(int rate) {
    Buffer b = Make(1.1f, rate);
    const float chord[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    std::vector<Note> notes;
    // The notes enter at 0, 0.04, 0.08 and 0.12 s. At 1.1 s each, the later three reach past the
    // end of the buffer, so the tail ramp in Finish closes them and not their own release.
    for (int k = 0; k < 4; ++k) notes.emplace_back(0.04f * k, chord[k], 0.35f, 1.1f, b.rate);
    Fall swellFall(0.4f, b.rate);
    Osc swell(261.63f, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        float s = 0.0f;
        for (auto& n : notes) s += n.Next(t);
        // A soft low swell under the chord.
        s += 0.5f * Attack(t, 0.15f) * swellFall.Next() * swell.Next();
        b.samples[i] = s;
    }
    return b;
}

// Notes of one arpeggio: each `gap` seconds apart, ringing for `ring` seconds.
Buffer Chime(std::initializer_list<float> pitches, float gap, float ring, float decay, int rate) {
    // The last note starts after size() - 1 gaps and then rings out: five pitches with gap 0.09
    // and ring 0.6 need 0.96 s. There must be at least one pitch, because size() - 1 is unsigned
    // and wraps at 0.
    const float length = gap * static_cast<float>(pitches.size() - 1) + ring;
    Buffer b = Make(length, rate);
    std::vector<Note> notes;
    float start = 0.0f;
    for (float hz : pitches) {
        notes.emplace_back(start, hz, decay, ring, b.rate);
        start += gap;
    }
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        float sum = 0.0f;
        for (auto& n : notes) sum += n.Next(t);
        b.samples[i] = sum;
    }
    return b;
}

// A soft two-tone tick of a switch: `hz` then a fifth above (or below when `down`).
Buffer UiToggle(std::string_view name, int rate) {
    Buffer b = Make(0.09f, rate);
    Noise noise(name);
    Fall tick(0.002f, b.rate);
    Note a(0.0f, 1400.0f, 0.012f, 0.04f, b.rate), c(0.035f, 2100.0f, 0.015f, 0.05f, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        b.samples[i] = a.Next(t) + c.Next(t) + 0.2f * tick.Next() * noise.Next();
    }
    return b;
}

// The detent of a slider: shorter and higher than a button click.
Buffer UiSlide(int rate) {
    Buffer b = Make(0.03f, rate);
    Fall ring(0.004f, b.rate);
    Osc tone(2600.0f, b.rate);
    for (float& out : b.samples) out = ring.Next() * tone.Next();
    return b;
}

// "No": two low, slightly sour buzzes falling a semitone, nothing like the bright purchase.
Buffer Refuse(int rate) {
    Buffer b = Make(0.34f, rate);
    Note a(0.0f, 196.0f, 0.08f, 0.14f, b.rate), a2(0.0f, 207.7f, 0.08f, 0.14f, b.rate);
    Note c(0.16f, 185.0f, 0.1f, 0.18f, b.rate), c2(0.16f, 196.0f, 0.1f, 0.18f, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        // The pairs do not overlap, as the first ends at 0.14 s and the second starts at 0.16 s.
        // In the tanh below, 0.1 becomes about 0.24 and 1 about 0.99, so quiet parts are lifted
        // and loud ones squashed.
        const float x = a.Next(t) + a2.Next(t) + c.Next(t) + c2.Next(t);
        // A soft clip adds the buzz of odd harmonics.
        b.samples[i] = std::tanh(2.5f * x);
    }
    return b;
}

// Coins: a bright two-note "ka-ching" with a shimmer of noise.
Buffer Purchase(std::string_view name, int rate) {
    Buffer b = Chime({1568.0f, 2093.0f}, 0.06f, 0.35f, 0.09f, rate);
    Noise noise(name);
    OnePole hp(6000.0f, b.rate);
    Fall shimmer(0.05f, b.rate);
    for (float& out : b.samples) out += 0.25f * shimmer.Next() * hp.High(noise.Next());
    return b;
}

// A heavier, lower confirm for a head hit: the body tick plus a short knock under it.
Buffer HitHead(std::string_view name, int rate) {
    // Hit seeds its noise with the name passed on, so the click here differs from the one in the
    // plain hit.
    Buffer b = Hit(name, rate);
    Fall knock(0.03f, b.rate);
    Sweep thud(900.0f, 500.0f, 0.02f, b.rate);
    for (float& out : b.samples) out = 0.7f * out + 0.8f * knock.Next() * thud.Next();
    return b;
}

// Lub-dub: two soft low thumps, the second a little weaker.
Buffer Heartbeat(int rate) {
    Buffer b = Make(0.5f, rate);
    Sweep lub(90.0f, 50.0f, 0.04f, b.rate), dub(80.0f, 45.0f, 0.04f, b.rate);
    Fall lubEnv(0.05f, b.rate), dubEnv(0.05f, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const float t = b.Time(i);
        float x = Attack(t, 0.008f) * lubEnv.Next() * lub.Next();
        // The test also holds back dubEnv and dub until 0.18 s, so the second thump opens with its
        // full envelope and starting pitch, and it keeps the time given to Attack from going
        // negative.
        if (t >= 0.18f) x += 0.7f * Attack(t - 0.18f, 0.008f) * dubEnv.Next() * dub.Next();
        b.samples[i] = x;
    }
    return b;
}

// Steam escaping: high-passed noise that swells and dies away.
Buffer Overheat(std::string_view name, int rate) {
    Buffer b = Make(0.9f, rate);
    Noise noise(name);
    OnePole hp(3500.0f, b.rate), lp(9000.0f, b.rate);
    Fall fade(0.3f, b.rate);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        b.samples[i] = Attack(b.Time(i), 0.08f) * fade.Next() * lp.Low(hp.High(noise.Next()));
    }
    return b;
}

// Short ramps at both ends so a clip never starts or stops with a click, then a gain that puts
// its loudest sample at `peak`.
void Finish(Buffer& b, float peak) {
    const size_t n = b.samples.size();
    // Each ramp takes at most a quarter of the buffer, so the two cannot meet in a very short one.
    // At 44100 they are about 44 and 441 samples; a length of 0 skips the loop and its division.
    const size_t head = std::min(n / 4, static_cast<size_t>(b.rate * 0.001f));
    const size_t tail = std::min(n / 4, static_cast<size_t>(b.rate * 0.01f));
    for (size_t i = 0; i < head; ++i) b.samples[i] *= static_cast<float>(i) / head;
    for (size_t i = 0; i < tail; ++i) b.samples[n - 1 - i] *= static_cast<float>(i) / tail;
    // Measured after the ramps, which may have lowered the peak. A loudest sample of 1.7 with a
    // peak of 0.85 scales by 0.5; a silent buffer is left alone to avoid dividing by 0.
    float loudest = 0.0f;
    for (float s : b.samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0.0f) {
        for (float& s : b.samples) s *= peak / loudest;
    }
}

// The name is both the lookup key and the noise seed, so renaming a clip that uses noise changes
// its samples.
struct Recipe {
    std::string name;
    float peak;
    std::function<Buffer(std::string_view, int)> make;
};

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"shot_rifle", 0.85f,
         [](std::string_view n, int r) {
             // In ShotRecipe order: 0.35 s long, a thump from 160 to 55 Hz with decay 0.06 and
             // level 1, then three values for the noise, two for the crack and two for the rumble.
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
        {"ui_toggle", 0.45f, [](std::string_view n, int r) { return UiToggle(n, r); }},
        {"ui_slide", 0.3f, [](std::string_view, int r) { return UiSlide(r); }},
        {"purchase", 0.6f, [](std::string_view n, int r) { return Purchase(n, r); }},
        {"refuse", 0.55f, [](std::string_view, int r) { return Refuse(r); }},
        {"level_up", 0.6f,
         [](std::string_view, int r) { return Chime({523.25f, 659.25f, 783.99f, 1046.5f, 1318.5f}, 0.09f, 0.6f, 0.25f, r); }},
        {"reward", 0.55f,
         [](std::string_view, int r) { return Chime({783.99f, 1174.7f, 1568.0f}, 0.07f, 0.45f, 0.15f, r); }},
        {"quest_paid", 0.55f,
         [](std::string_view, int r) { return Chime({659.25f, 987.77f, 1318.5f}, 0.11f, 0.5f, 0.18f, r); }},
        {"player_found", 0.4f, [](std::string_view, int r) { return Chime({1760.0f}, 0.0f, 0.06f, 0.015f, r); }},
        {"hit_head", 0.7f, [](std::string_view n, int r) { return HitHead(n, r); }},
        {"heartbeat", 0.6f, [](std::string_view, int r) { return Heartbeat(r); }},
        {"overheat", 0.5f, [](std::string_view n, int r) { return Overheat(n, r); }},
        {"ult_ready", 0.55f,
         [](std::string_view, int r) { return Chime({880.0f, 1318.5f, 1760.0f, 2637.0f}, 0.05f, 0.7f, 0.3f, r); }},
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
    // Keeps the rate above zero for the divisions in the generators; 0 or less becomes 8000.
    const int rate = std::clamp(sampleRate, 8000, 96000);
    for (const auto& r : Recipes()) {
        if (r.name != name) continue;
        Buffer b = r.make(r.name, rate);
        Finish(b, r.peak);
        // The vector is a member of b, so without std::move the return would copy it.
        return std::move(b.samples);
    }
    return {};
}

}  // namespace hf
