#pragma once
// Recipes for every sound the game makes. The game ships no sound files: each clip is computed
// from a few oscillators, filtered noise and envelopes. Synthesis is deterministic (the noise is
// seeded from the clip's name), every clip starts and ends at silence, and each is normalised to
// its own peak below full scale (0.45 for footsteps up to 0.9 for the shotgun) to leave headroom
// in the mix.
//
// Cost: all clips together take about 2.5 ms at 44.1 kHz in an optimised build: fixed-pitch
// oscillators are rotating phasors and envelopes are running products, so only the gliding
// sweeps call sin per sample (bench/AudioBench.cpp measures it).
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;

    // Names of the clips there are recipes for, in a fixed order:
    // "shot_rifle", "shot_pistol", "shot_shotgun", "shot_smg", "hit", "impact", "kill",
    // "footstep", "jump", "land", "fall_damage", "pickup", "weapon_switch", "ui_click", "banner", "ui_toggle", "ui_slide", "purchase", "refuse",
    // "level_up", "reward", "quest_paid", "player_found", "hit_head", "heartbeat", "overheat",
    // "ult_ready".
    static const std::vector<std::string>& Names();

    // Mono samples in [-1, 1] of the named clip at `sampleRate` (clamped to 8000..96000).
    // Empty for a name without a recipe. The same name and rate always give the same samples.
    static std::vector<float> Synthesize(std::string_view name, int sampleRate = kSampleRate);
};

}  // namespace hf
