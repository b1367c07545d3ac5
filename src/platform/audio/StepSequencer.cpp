/*
 * Renders a song by adding every note of every track into one buffer exactly one loop long, then
 * scaling the sum. Render takes the loop length from Length and the pitch from NoteHz, and calls
 * Voice once per sample of a note, with a noise generator and filter state that belong to that
 * note alone. Samples past the end are added at the start, which makes the loop seamless. Scaling
 * comes last because it needs the loudest sample of the full mix.
 */
#include "platform/audio/StepSequencer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hf {
namespace {

constexpr double kTau = 6.28318530717958647692;

// Seconds a voice keeps sounding after its hold, by instrument.
double Release(Instrument i) {
    // These times only set how long Render keeps computing a note; the decay itself is in Voice. A
    // pad has dropped to exp(-0.8 / 0.25), about 4%, when its time is up, and Render's tail fade
    // takes off the rest.
    switch (i) {
        case Instrument::Pad: return 0.8;
        case Instrument::Bass: return 0.12;
        case Instrument::Pluck: return 0.35;
        case Instrument::Bell: return 1.2;
        case Instrument::Kick: return 0.35;
        case Instrument::Snare: return 0.2;
        case Instrument::Hat: return 0.05;
    }
    return 0.1;
}

// Xorshift generator giving values from about -1 to just under 1. A state of 0 would stay 0 for
// good, so a zero seed is replaced by 1.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_;
};

// One sample of a voice `t` seconds after its start, held for `hold` seconds.
double Voice(Instrument inst, double hz, double t, double hold, Noise& noise, double& lp) {
    // Seconds since the hold ended, 0 while the note is held, so the exp(-off / ...) factors stay
    // at 1 until then.
    const double off = t > hold ? t - hold : 0.0;
    switch (inst) {
        case Instrument::Pad: {
            const double swell = std::min(1.0, t / 0.35);
            const double fade = std::exp(-off / 0.25);
            double s = 0.0;
            // Three slightly detuned voices of a few harmonics: warm, with slow beating.
            for (double detune : {0.997, 1.0, 1.003}) {
                const double ph = kTau * hz * detune * t;
                s += std::sin(ph) + 0.35 * std::sin(2.0 * ph) + 0.12 * std::sin(3.0 * ph);
            }
            return swell * fade * s / 3.0;
        }
        case Instrument::Bass: {
            // A 5 ms attack, a decay that runs even while the note is held, and a much faster one
            // after the hold.
            const double env = std::min(1.0, t / 0.005) * std::exp(-t / 0.35) * std::exp(-off / 0.04);
            const double ph = kTau * hz * t;
            return env * (std::sin(ph) + 0.4 * std::sin(2.0 * ph) + 0.15 * std::sin(3.0 * ph));
        }
        case Instrument::Pluck: {
            const double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.18) * std::exp(-off / 0.08);
            const double ph = kTau * hz * t;
            return env * (std::sin(ph) + 0.5 * std::sin(2.0 * ph) + 0.25 * std::sin(3.0 * ph) + 0.1 * std::sin(5.0 * ph));
        }
        case Instrument::Bell: {
            // The bell does not use off: it rings down at the same rate whether held or not.
            const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.6);
            const double ph = kTau * hz * t;
            return env * (std::sin(ph) + 0.25 * std::sin(2.76 * ph) * std::exp(-t / 0.15));
        }
        case Instrument::Kick: {
            // A glide from 135 Hz down to 45 Hz; its phase integrated in closed form.
            const double ph = kTau * (45.0 * t + 90.0 * 0.03 * (1.0 - std::exp(-t / 0.03)));
            return std::exp(-t / 0.12) * std::sin(ph);
        }
        case Instrument::Snare: {
            const double n = noise.Next();
            // A one-pole low-pass follows the noise, and n - lp keeps what is above it. lp carries
            // over between calls, so samples must be computed in order.
            lp += 0.35 * (n - lp);
            return std::exp(-t / 0.06) * (0.7 * (n - lp) + 0.4 * std::sin(kTau * 190.0 * t) * std::exp(-t / 0.03));
        }
        case Instrument::Hat: {
            const double n = noise.Next();
            lp += 0.6 * (n - lp);
            return std::exp(-t / 0.012) * (n - lp);
        }
    }
    return 0.0;
}

}  // namespace

// Twelve notes double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
float StepSequencer::NoteHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

float StepSequencer::Length(const Song& song) {
    // Written as a negated comparison so that a NaN tempo is rejected as well.
    if (song.steps <= 0 || !(song.bpm > 0.0f)) return 0.0f;
    // 64 steps at 100 bpm last 64 * 60 / (100 * 4) = 9.6 seconds.
    return static_cast<float>(song.steps) * 60.0f / (song.bpm * kStepsPerBeat);
}

std::vector<float> StepSequencer::Render(const Song& song, int sampleRate) {
    const int rate = std::clamp(sampleRate, 8000, 96000);
    const double length = Length(song);
    if (length <= 0.0) return {};
    const size_t total = static_cast<size_t>(std::lround(length * rate));
    std::vector<double> mix(total, 0.0);
    const double step = 60.0 / (song.bpm * kStepsPerBeat);
    uint32_t seed = 0x9e3779b9u;
    for (const SequencerTrack& track : song.tracks) {
        if (track.notes.empty()) continue;
        for (int s = 0; s < song.steps; ++s) {
            // A short pattern repeats: with 16 notes, step 20 plays entry 4.
            const int note = track.notes[static_cast<size_t>(s) % track.notes.size()];
            if (note == kRest) continue;
            const double hold = step * std::max(1, track.hold);
            const double span = hold + Release(track.instrument);
            // Computed from the step number rather than by adding up rounded steps, so rounding
            // errors do not build up.
            const size_t start = static_cast<size_t>(std::lround(s * step * rate));
            // Limits a note to one pass round the loop, so it does not overlap itself.
            const size_t count = std::min(total, static_cast<size_t>(span * rate));
            const double hz = NoteHz(note);
            // Each note played moves the seed on, so repeated drum hits differ while a new render
            // repeats them exactly.
            Noise noise(seed += 0x6d2b79f5u);
            double lp = 0.0;
            for (size_t i = 0; i < count; ++i) {
                const double t = static_cast<double>(i) / rate;
                // A short fade at the voice's end so a cut-off tail never clicks.
                const double tailFade = std::min(1.0, (span - t) / 0.01);
                // With 423360 samples in total, a note starting at 420000 writes its sample 5000
                // to index 1640.
                mix[(start + i) % total] += track.level * tailFade * Voice(track.instrument, hz, t, hold, noise, lp);
            }
        }
    }
    double loudest = 0.0;
    for (double v : mix) loudest = std::max(loudest, std::fabs(v));
    const double gain = loudest > 0.0 ? 1.0 / loudest : 0.0;
    // A gentle saturation lifts the body of the mix against its peaks, as a bus compressor
    // would, so the music holds its level on a small speaker; it maps the loudest sample to `peak`.
    const double drive = std::max(0.0, static_cast<double>(song.drive));
    // Dividing by tanh(drive) keeps a full-scale sample at 1. With drive 2, a sample at 0.5 rises
    // to about 0.79.
    const double norm = drive > 0.0 ? std::tanh(drive) : 1.0;
    std::vector<float> out(total);
    for (size_t i = 0; i < total; ++i) {
        const double x = mix[i] * gain;
        out[i] = static_cast<float>(song.peak * (drive > 0.0 ? std::tanh(drive * x) / norm : x));
    }
    return out;
}

}  // namespace hf
