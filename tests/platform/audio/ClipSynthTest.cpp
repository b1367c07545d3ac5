/*
 * Checks the sounds that are generated in code and the clips built from them. ClipSynth turns a
 * name and a sample rate into raw samples, and ClipLibrary hands out the same result wrapped as a
 * named AudioClip. The tests measure the samples themselves, by peak, RMS and end points, so they
 * need neither a device nor an engine. Unknown names and unusable data give empty results instead
 * of failures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Log.h"

namespace hf::testing {
namespace {

float Peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

float Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float x : s) sum += static_cast<double>(x) * x;
    // An empty buffer gives 0, because the divisor is kept at 1 or more. The sum is a double so
    // that adding up thousands of small squares doesn't lose precision.
    return static_cast<float>(std::sqrt(sum / std::max<size_t>(1, s.size())));
}

TEST(ClipSynthTest, EveryGameSoundHasARecipe) {
    for (const char* name : {"shot_rifle", "shot_pistol", "shot_shotgun", "shot_smg", "hit", "impact", "kill",
                             "footstep", "jump", "land", "fall_damage", "pickup", "weapon_switch", "ui_click",
                             "banner"}) {
        EXPECT_TRUE(ClipLibrary::Has(name)) << name;
    }
    EXPECT_TRUE(ClipSynth::Synthesize("no_such_sound").empty());
}

TEST(ClipSynthTest, EveryClipIsShortAudibleFiniteUnclippedAndStartsAndEndsInSilence) {
    // Walks the synthesizer's own list, so a recipe added there is held to these limits without
    // touching the test.
    for (const auto& name : ClipSynth::Names()) {
        const auto s = ClipSynth::Synthesize(name);
        const float seconds = static_cast<float>(s.size()) / ClipSynth::kSampleRate;
        EXPECT_GE(seconds, 0.03f) << name;
        EXPECT_LE(seconds, 1.5f) << name;
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); })) << name;
        const float peak = Peak(s);
        EXPECT_GE(peak, 0.3f) << name << " is too quiet";
        EXPECT_LE(peak, 0.95f) << name << " leaves no headroom";
        EXPECT_GT(Rms(s), 0.02f) << name << " is mostly silence";
        EXPECT_LT(std::fabs(s.front()), 1e-3f) << name << " starts with a click";
        EXPECT_LT(std::fabs(s.back()), 1e-3f) << name << " ends with a click";
    }
}

TEST(ClipSynthTest, SynthesisIsDeterministicAndEachClipSoundsDifferent) {
    const auto& names = ClipSynth::Names();
    std::vector<std::vector<float>> first;
    for (const auto& name : names) first.push_back(ClipSynth::Synthesize(name));
    for (size_t i = 0; i < names.size(); ++i) {
        // The comparison is exact, sample by sample, so any noise in a recipe has to repeat
        // identically on each run. The inner loop starts at i + 1 to compare each pair once and no
        // clip with itself.
        EXPECT_EQ(ClipSynth::Synthesize(names[i]), first[i]) << names[i] << " changed between two runs";
        for (size_t j = i + 1; j < names.size(); ++j) {
            EXPECT_NE(first[i], first[j]) << names[i] << " and " << names[j];
        }
    }
}

TEST(ClipSynthTest, LengthFollowsTheSampleRate) {
    const auto at44 = ClipSynth::Synthesize("shot_rifle", 44100);
    const auto at22 = ClipSynth::Synthesize("shot_rifle", 22050);
    EXPECT_NEAR(static_cast<float>(at22.size()) / 22050.0f, static_cast<float>(at44.size()) / 44100.0f, 1e-3f);
    // A rate of 1 gives as many samples as 8000, so a very low rate is raised before the length is
    // worked out.
    EXPECT_EQ(ClipSynth::Synthesize("ui_click", 1).size(), ClipSynth::Synthesize("ui_click", 8000).size())
        << "absurd rates are clamped";
}

TEST(ClipSynthTest, LibraryHandsOutOneSharedClipPerName) {
    const AudioClip a = ClipLibrary::Get("kill");
    const AudioClip b = ClipLibrary::Get("kill");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.name(), "kill");
    EXPECT_EQ(a.frequency(), ClipSynth::kSampleRate);
    EXPECT_NEAR(a.length(), static_cast<float>(a.sampleCount()) / a.frequency(), 1e-6f);
    EXPECT_EQ(a.samples(), ClipSynth::Synthesize("kill"));
    LogCapture log;
    EXPECT_TRUE(ClipLibrary::Get("kil").empty());
    EXPECT_TRUE(log.Contains("Audio: no clip named 'kil'", LogLevel::Warning));
}

TEST(ClipSynthTest, ClipsRepairBadSamplesAndRefuseEmptyData) {
    LogCapture log;
    // Non-finite samples become 0, even -INFINITY, which is not clamped to -1, while the finite
    // 2.0 is clamped to 1. Three repaired samples give one warning, because it is logged per clip.
    const AudioClip clip = AudioClip::Create("bad", 8000, {0.5f, NAN, 2.0f, -INFINITY, -0.25f});
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip.samples(), (std::vector<float>{0.5f, 0.0f, 1.0f, 0.0f, -0.25f}));
    EXPECT_EQ(log.Count("Audio: clip 'bad' had samples out of range", LogLevel::Warning), 1);
    // Both refusals return an empty clip, which can still be queried: name, length and samples
    // read as blank, 0 and empty, as the default-constructed clip below shows.
    EXPECT_TRUE(AudioClip::Create("none", 8000, {}).empty());
    EXPECT_TRUE(AudioClip::Create("rate", 0, {0.1f}).empty());
    EXPECT_EQ(log.Count("has no samples or no sample rate", LogLevel::Warning), 2);
    const AudioClip empty;
    EXPECT_EQ(empty.name(), "");
    EXPECT_EQ(empty.length(), 0.0f);
    EXPECT_TRUE(empty.samples().empty());
}

}  // namespace
}  // namespace hf::testing
