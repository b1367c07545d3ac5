#include <gtest/gtest.h>

#include "platform/window/FramePacer.h"

namespace hf::testing {
namespace {

TEST(FramePacerTest, TheTargetFrameRateCapsFramesAndSyncPacesOnlyWithoutOne) {
    struct Row {
        int target;
        int vsync;
        bool synced;
        int refresh;
        double budget;
    };
    const Row rows[] = {
        {-1, 1, true, 60, 0.0},        // the swap waits for the display
        {30, 1, true, 60, 1.0 / 30},   // a cap below the display's rate holds under sync
        {120, 1, true, 60, 1.0 / 120}, // above it the swap's wait is what paces
        {120, 1, false, 60, 1.0 / 120},  // no sync from the driver: the first launch's 120 fps holds
        {-1, 1, false, 60, 1.0 / 60},  // asked for sync, the driver has none: pace to the display
        {-1, 2, false, 120, 2.0 / 120},
        {-1, 1, false, 0, 1.0 / 60},   // a display that reports no rate is taken as 60 Hz
        {30, 0, false, 60, 1.0 / 30},
        {0, 0, false, 60, 0.0},  // no cap at all
        {-1, 0, true, 60, 0.0},
    };
    for (const Row& r : rows) {
        EXPECT_DOUBLE_EQ(FramePacer::FrameBudget(r.target, r.vsync, r.synced, r.refresh), r.budget)
            << r.target << " " << r.vsync << " " << r.synced << " " << r.refresh;
    }
}

}  // namespace
}  // namespace hf::testing
