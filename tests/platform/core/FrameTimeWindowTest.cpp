/*
 * Feeds series of frame times in seconds to a window over the last second and checks the frame
 * count, rate, mean and worst time it reports. A table covers typical series, and a separate test
 * covers rounding at the edge of the window.
 */
#include "platform/core/FrameTimeWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace hf::testing {
namespace {

struct SeriesCase {
    const char* what;
    std::vector<double> series;
    size_t frames;
    double fps;
    double meanMs;
    double worstMs;
};

TEST(FrameTimeWindow, FiguresComeFromTheFramesOfTheLastSecond) {
    // The newest frame stays even when it alone is longer than the window: 0.010 followed by 1.5
    // leaves one frame at 1 / 1.5 frames per second.
    const SeriesCase cases[] = {
        {"nothing yet", {}, 0, 0.0, 0.0, 0.0},
        {"three frames", {0.010, 0.030, 0.020}, 3, 50.0, 20.0, 30.0},
        {"a steady 60", std::vector<double>(120, 1.0 / 60.0), 60, 60.0, 1000.0 / 60.0, 1000.0 / 60.0},
        {"an old stall drops out", [] {
             std::vector<double> s{0.5};
             s.insert(s.end(), 100, 0.010);
             return s;
         }(), 100, 100.0, 10.0, 10.0},
        {"a recent stall stays", {0.010, 0.010, 0.250, 0.010}, 4, 4.0 / 0.28, 70.0, 250.0},
        {"one frame longer than the window", {0.010, 1.5}, 1, 1.0 / 1.5, 1500.0, 1500.0},
        {"negative times count as zero", {-1.0, 0.020}, 2, 100.0, 10.0, 20.0},
    };
    for (const SeriesCase& c : cases) {
        FrameTimeWindow w;
        for (double t : c.series) w.Add(t);
        EXPECT_EQ(w.frames(), c.frames) << c.what;
        EXPECT_NEAR(w.framesPerSecond(), c.fps, 1e-6) << c.what;
        EXPECT_NEAR(w.meanMs(), c.meanMs, 1e-6) << c.what;
        EXPECT_NEAR(w.worstMs(), c.worstMs, 1e-6) << c.what;
    }
}

TEST(FrameTimeWindow, TenTenthsFillTheSecondDespiteRounding) {
    FrameTimeWindow w;
    // Ten additions of 0.1 come to slightly less than 1.0 in double, so a plain comparison with
    // one second would let an eleventh frame in.
    for (int i = 0; i < 15; ++i) w.Add(0.1);
    EXPECT_EQ(w.frames(), 10u);
    w.Clear();
    EXPECT_EQ(w.frames(), 0u);
    EXPECT_EQ(w.framesPerSecond(), 0.0);
}

}  // namespace
}  // namespace hf::testing
