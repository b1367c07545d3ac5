// The progress line of a headless run on a terminal.
#include <gtest/gtest.h>

#include "app/ProgressLine.h"

namespace hf {
namespace {

using Fields = std::vector<std::pair<std::string, RunSummary::Value>>;

TEST(ProgressLineTest, AMatchShowsTheClockScoresAndThePlayersCountsAndTheResultOnceDeclared) {
    Fields match = {{"mode", std::string("tdm")}, {"result", std::string("none")}, {"blue", int64_t{12}},
                    {"red", int64_t{9}}, {"kills", int64_t{4}}, {"deaths", int64_t{2}}};
    // 80 seconds give one minute and 20 seconds, with the minute padded to two places. A result of
    // "none" adds no last part.
    EXPECT_EQ(ProgressLine::Format(80.0, match), "[ 1:20] blue 12 - red 9 | you 4 kills, 2 deaths");
    // Index 1 is the "result" pair of the list above.
    match[1].second = std::string("win");
    EXPECT_EQ(ProgressLine::Format(600.0, match), "[10:00] blue 12 - red 9 | you 4 kills, 2 deaths | win");
    EXPECT_EQ(ProgressLine::Format(10.0, {}), "[ 0:10]") << "outside a match only the clock";
}

TEST(ProgressLineTest, ItIsDueOnceEveryTenGameSecondsAtAnyFrameTime) {
    // The 0.7 case does not divide ten: its lines fall at 10.5, 20.3, 30.1, 40.6, 50.4 and 60.2.
    for (const double dt : {1.0 / 60.0, 1.0 / 30.0, 0.1, 0.7}) {
        int lines = 0;
        double t = 0.0;
        for (int frame = 0; t < 60.0 - 1e-9; ++frame) {
            const double before = t;
            // Computed from the frame number, so rounding errors do not add up.
            t = (frame + 1) * dt;
            lines += ProgressLine::Due(before, t) ? 1 : 0;
        }
        EXPECT_EQ(lines, 6) << "frame time " << dt;
    }
}

}  // namespace
}  // namespace hf
