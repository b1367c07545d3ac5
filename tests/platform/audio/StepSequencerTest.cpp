/*
 * Renders small songs in memory and checks the samples themselves, so no audio device is involved.
 * OneNote builds a song with a single note, each test bends it as needed, and StepSequencer turns
 * it into samples at 8000 a second. The checks cover length, peak level, repeatable output, the
 * join between the loop's end and its start, and songs that have nothing to play.
 */
#include "platform/audio/StepSequencer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace hf::testing {
namespace {

// Fills all 16 steps with rests, then puts note 69 at `step`. The index is not checked, so `step`
// must lie in 0 to 15.
Song OneNote(Instrument instrument, int step, int hold) {
    Song s{"test", 120.0f, 16, 0.5f, {}};
    std::vector<int> notes(16, StepSequencer::kRest);
    notes[static_cast<size_t>(step)] = 69;
    s.tracks.push_back({instrument, 1.0f, hold, notes});
    return s;
}

TEST(StepSequencerTest, ALoopLastsItsStepsAtItsTempoAndPeaksWhereAsked) {
    const Song s = OneNote(Instrument::Pluck, 0, 1);
    EXPECT_FLOAT_EQ(StepSequencer::Length(s), 2.0f) << "16 sixteenths at 120 bpm";
    const auto samples = StepSequencer::Render(s, 8000);
    // A sixteenth at 120 bpm lasts 60 / 120 / 4 = 0.125 s, so 16 of them take 2 s, or 16000
    // samples.
    ASSERT_EQ(samples.size(), 16000u);
    float peak = 0.0f;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.5f, 1e-5f);
    EXPECT_EQ(samples, StepSequencer::Render(s, 8000)) << "deterministic";
    EXPECT_NEAR(StepSequencer::NoteHz(69), 440.0f, 1e-3f);
    EXPECT_NEAR(StepSequencer::NoteHz(81), 880.0f, 1e-3f);
}

TEST(StepSequencerTest, ANoteRingingPastTheLastStepWrapsRoundSoTheLoopIsSeamless) {
    // A bell on the last step rings for over a second; the loop's first samples must carry it.
    const auto samples = StepSequencer::Render(OneNote(Instrument::Bell, 15, 1), 8000);
    ASSERT_FALSE(samples.empty());
    float head = 0.0f;
    // The first 800 samples are 0.1 s. Step 15 starts at 1.875 s, leaving the bell only 0.125 s
    // before the loop ends.
    for (size_t i = 0; i < 800; ++i) head = std::max(head, std::fabs(samples[i]));
    EXPECT_GT(head, 0.05f) << "the tail of the last note sounds at the start";
    // And the jump from the last sample to the first is no bigger than a step inside the loop.
    float largestStep = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i) largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
    EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep + 1e-6f);
}

TEST(StepSequencerTest, SongsWithoutStepsOrTempoRenderNothing) {
    Song none = OneNote(Instrument::Kick, 0, 1);
    none.steps = 0;
    EXPECT_TRUE(StepSequencer::Render(none, 8000).empty());
    Song still = OneNote(Instrument::Kick, 0, 1);
    still.bpm = 0.0f;
    EXPECT_TRUE(StepSequencer::Render(still, 8000).empty());
    Song silent{"silent", 100.0f, 16, 0.5f, {}};
    const auto quiet = StepSequencer::Render(silent, 8000);
    EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](float v) { return v == 0.0f; })) << "no tracks: silence";
}

}  // namespace
}  // namespace hf::testing
