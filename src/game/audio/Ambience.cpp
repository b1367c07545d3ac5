/*
 * Synthesises a looping background sound for a named map and plays it from a scene component.
 * PlaceOf turns the name into layer levels, Render mixes those layers sample by sample from one
 * noise stream and a few sine waves, Get keeps the finished clip and Start plays it. The noise is
 * seeded from the map name, so the same map and sample rate give the same samples on each call.
 * Start reads map, so it has to be set before Start runs, as AddTo does.
 */
#include "game/audio/Ambience.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/device/Screen.h"

namespace hf {
namespace {

constexpr double kTau = 6.28318530717958647692;

class Noise {
public:
    // Hashes the seed text into the start state. Zero is replaced by 1 because the shifts and XORs
    // in Next would keep a zero state at zero for good.
    explicit Noise(std::string_view seed) {
        uint32_t h = 2166136261u;
        for (char c : seed) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
        state_ = h ? h : 1u;
    }
    // One xorshift step, scaled from 1..2^32-1 to a value strictly between -1 and 1.
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }
    double Unit() { return 0.5 * (Next() + 1.0); }

private:
    uint32_t state_;
};

// One-pole low-pass filter with cutoff hz. Each call moves y towards x by the share a: 350 Hz at a
// rate of 22050 gives a of about 0.095. It must be fed once per sample, as y carries over between
// calls.
struct Low {
    double a, y = 0.0;
    Low(double hz, double rate) : a(1.0 - std::exp(-kTau * hz / rate)) {}
    double operator()(double x) { return y += a * (x - y); }
};

// The layers a place is made of, at their levels.
struct Place {
    // Only the ratios between levels matter, because Render scales the peak of every mix to the
    // same height.
    double wind = 0.0, birds = 0.0, gravel = 0.0, machine = 0.0, drone = 0.0, drips = 0.0, wires = 0.0,
           train = 0.0, hum = 0.0, clanks = 0.0;
};

Place PlaceOf(std::string_view map) {
    if (map == "yard") return {.wind = 1.0, .birds = 0.5};
    if (map == "quarry") return {.wind = 0.5, .gravel = 0.6, .machine = 0.5};
    if (map == "pit") return {.wind = 0.2, .drone = 0.7, .drips = 0.5};
    if (map == "railway") return {.wind = 0.8, .wires = 0.4, .train = 0.6};
    if (map == "plaza") return {.wind = 0.3, .hum = 0.8};
    if (map == "training") return {.wind = 0.7, .clanks = 0.4};
    return {.wind = 0.8};
}

}  // namespace

std::vector<float> Ambience::Render(std::string_view map, int sampleRate) {
    // The buffer length follows the clamped rate, so a request for 4000 returns 12 s at 8000,
    // which is 96000 samples.
    const int rate = std::clamp(sampleRate, 8000, 96000);
    const Place p = PlaceOf(map);
    // One extra second is rendered and crossfaded over the start, so the loop has no seam.
    const size_t loop = static_cast<size_t>(kLoopSeconds * rate), fade = static_cast<size_t>(rate);
    std::vector<double> s(loop + fade, 0.0);
    Noise noise(map);
    Low windBody(350.0, rate), windDark(120.0, rate), gravelBand(2500.0, rate), humLow(90.0, rate);
    Low wireBand(3000.0, rate), trainBody(80.0, rate);
    double chirpLeft = 0.0, chirpHz = 0.0, dripLeft = 0.0, dripHz = 0.0, clankLeft = 0.0, crunch = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double n = noise.Next();
        // Wind: dark noise whose strength swells slowly.
        const double gust = 0.6 + 0.4 * std::sin(kTau * t / 6.0) * std::sin(kTau * t / 2.3 + 1.0);
        // Both filters run even where wind is 0, and the wires layer below relies on windBody.y
        // being current for this sample.
        double x = p.wind * gust * windDark(windBody(n)) * 6.0;
        if (p.birds > 0.0) {
            // A chance of 1.5 / rate per idle sample averages 1.5 chirps per idle second. Unit is
            // drawn only while no chirp sounds, so changing this test shifts the noise for
            // everything after it.
            if (chirpLeft <= 0.0 && noise.Unit() < 1.5 / rate) {
                chirpLeft = 0.09;
                chirpHz = 2800.0 + 1600.0 * noise.Unit();
            }
            if (chirpLeft > 0.0) {
                // The second sine is the envelope: it is near zero at both ends of the 0.09 s
                // chirp, which avoids clicks.
                x += p.birds * 0.3 * std::sin(kTau * (chirpHz + 900.0 * std::sin(kTau * 30.0 * t)) * t) *
                     std::sin(3.14159 * chirpLeft / 0.09);
                chirpLeft -= 1.0 / rate;
            }
        }
        if (p.gravel > 0.0) {
            if (noise.Unit() < 3.0 / rate) crunch = 1.0;
            // The decay is per sample: at 22050 a crunch falls to about a third in 670 samples, or
            // 30 ms.
            crunch *= 0.9985;
            // Subtracting the low-passed noise leaves only the part above roughly 2500 Hz.
            x += p.gravel * 0.25 * crunch * (n - gravelBand(n));
        }
        if (p.machine > 0.0) {
            x += p.machine * 0.12 * (std::sin(kTau * 55.0 * t) + 0.5 * std::sin(kTau * 110.0 * t)) *
                 (0.7 + 0.3 * std::sin(kTau * 0.5 * t));
        }
        if (p.drone > 0.0) x += p.drone * 0.15 * (std::sin(kTau * 41.0 * t) + 0.6 * std::sin(kTau * 61.5 * t));
        if (p.drips > 0.0) {
            if (dripLeft <= 0.0 && noise.Unit() < 0.7 / rate) {
                dripLeft = 0.12;
                dripHz = 900.0 + 700.0 * noise.Unit();
            }
            if (dripLeft > 0.0) {
                const double age = 0.12 - dripLeft;
                // The phase grows with age squared, so the pitch glides up from dripHz to about
                // 1.5 times that over 0.12 s. The decay is down to about 2% by then, so the
                // cut-off is not heard as a click.
                x += p.drips * 0.25 * std::exp(-age / 0.03) * std::sin(kTau * dripHz * (1.0 + 2.0 * age) * age);
                dripLeft -= 1.0 / rate;
            }
        }
        if (p.wires > 0.0) {
            // The difference of the two low-passes keeps the noise between about 350 and 3000 Hz.
            x += p.wires * 0.1 * gust * (std::sin(kTau * 620.0 * t) + 0.5 * std::sin(kTau * 931.0 * t)) +
                 p.wires * 0.2 * gust * (wireBand(n) - windBody.y);
        }
        if (p.train > 0.0) {
            // A train passing far off, once a loop: a rumble that rises and falls with a
            // rhythm of wheels on rail joints.
            const double pass = std::pow(std::sin(3.14159 * std::fmod(t, kLoopSeconds) / kLoopSeconds), 4.0);
            const double joints = 0.6 + 0.4 * std::pow(std::fabs(std::sin(kTau * 1.6 * t)), 8.0);
            x += p.train * pass * joints * trainBody(n) * 8.0;
        }
        if (p.hum > 0.0) {
            x += p.hum * (0.08 * std::sin(kTau * 100.0 * t) + humLow(n) * 4.0 * (0.8 + 0.2 * std::sin(kTau * t / 4.0)));
        }
        if (p.clanks > 0.0) {
            if (clankLeft <= 0.0 && noise.Unit() < 0.4 / rate) clankLeft = 0.25;
            if (clankLeft > 0.0) {
                const double age = 0.25 - clankLeft;
                x += p.clanks * 0.3 * std::exp(-age / 0.05) * (std::sin(kTau * 430.0 * age) + std::sin(kTau * 1170.0 * age));
                clankLeft -= 1.0 / rate;
            }
        }
        s[i] = x;
    }
    std::vector<float> out(loop);
    double loudest = 0.0;
    // At i = 0 the output is s[loop], the sample that follows s[loop - 1], so the wrap is
    // continuous. The weight then moves over to s[i] during the first second.
    for (size_t i = 0; i < loop; ++i) {
        double v = s[i];
        if (i < fade) {
            const double w = static_cast<double>(i) / fade;
            v = w * s[i] + (1.0 - w) * s[loop + i];
        }
        out[i] = static_cast<float>(v);
        loudest = std::max(loudest, std::fabs(v));
    }
    // Brings the peak to 0.8; the test avoids dividing by zero on silence.
    if (loudest > 0.0) {
        for (float& v : out) v = static_cast<float>(v * 0.8 / loudest);
    }
    return out;
}

// Renders on the first request for a name and reuses the clip afterwards. The cache has no lock.
AudioClip Ambience::Get(std::string_view map) {
    static std::map<std::string, AudioClip, std::less<>> rendered;
    if (auto it = rendered.find(map); it != rendered.end()) return it->second;
    AudioClip clip = AudioClip::Create("ambience_" + std::string(map), kSampleRate, Render(map));
    rendered.emplace(std::string(map), clip);
    return clip;
}

Ambience& Ambience::AddTo(Scene& scene, std::string_view map) {
    Ambience& a = scene.CreateGameObject("Ambience").AddComponent<Ambience>();
    a.map = std::string(map);
    return a;
}

void Ambience::Start() {
    if (Application::isHeadless()) return;
    AudioSource& source = gameObject().AddComponent<AudioSource>();
    source.clip = Get(map);
    source.loop = true;
    source.volume = kVolume;
    source.spatialBlend = 0.0f;
    source.outputGroup = "Ambience";
    source.Play();
}

}  // namespace hf
