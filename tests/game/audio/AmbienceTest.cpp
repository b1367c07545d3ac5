/*
 * Renders the background loop of each map at 8000 samples a second and checks the samples
 * directly, with no audio device. Length, loudness, the seam, repeatability and difference from
 * the other maps are all judged on the same buffer.
 */
#include "game/audio/Ambience.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace hf::testing {
namespace {

// Summed in double to keep precision over a long loop; an empty buffer divides by 1 and gives 0.
float Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / std::max<size_t>(1, s.size())));
}

TEST(AmbienceTest, EveryMapHasItsOwnSeamlessLoopBelowFullScale) {
    const char* maps[] = {"yard", "quarry", "pit", "railway", "plaza", "training", "arena"};
    std::vector<std::vector<float>> loops;
    for (const char* map : maps) {
        SCOPED_TRACE(map);
        const auto s = Ambience::Render(map, 8000);
        ASSERT_EQ(s.size(), static_cast<size_t>(Ambience::kLoopSeconds * 8000));
        float peak = 0.0f, largestStep = 0.0f;
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::fabs(s[i]));
            if (i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        }
        EXPECT_LE(peak, 0.81f);
        EXPECT_GT(Rms(s), 0.02f) << "a place is never silent";
        // The jump from the last sample back to the first may be no larger than the largest step
        // inside the loop.
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep + 1e-6f) << "no click where the loop wraps";
        EXPECT_EQ(s, Ambience::Render(map, 8000)) << "deterministic";
        for (const auto& other : loops) EXPECT_NE(s, other) << "each place sounds its own";
        loops.push_back(s);
    }
}

}  // namespace
}  // namespace hf::testing
