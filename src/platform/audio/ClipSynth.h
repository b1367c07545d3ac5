#pragma once
// Recipes for every sound the game makes. The game ships no sound files: each clip is computed
// from a few oscillators, filtered noise and envelopes. Synthesis is deterministic (the noise is
// seeded from the clip's name), every clip starts and ends at silence, and each is normalised to
// its own peak below full scale, so nothing clips when a few play together.
//
// Cost: all clips together take about 2.5 ms at 44.1 kHz in an optimised build (oscillators are
// rotating phasors and envelopes are running products, so no sample calls sin or exp;
// bench/AudioBench.cpp measures it).
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;

    // Names of the clips there are recipes for, in a fixed order:
    // "shot_rifle", "shot_pistol", "shot_shotgun", "shot_smg", "hit", "impact", "kill",
    // "footstep", "jump", "land", "fall_damage", "pickup", "weapon_switch", "ui_click", "banner".
    static const std::vector<std::string>& Names();

    // Mono samples in [-1, 1] of the named clip at `sampleRate` (clamped to 8000..96000).
    // Empty for a name without a recipe. The same name and rate always give the same samples.
    static std::vector<float> Synthesize(std::string_view name, int sampleRate = kSampleRate);
};

}  // namespace hf
