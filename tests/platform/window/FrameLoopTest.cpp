#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/FrameLoop.h"

namespace hf {
namespace {

// On the desktop the loop runs in place: every frame until one says stop, then `done` once,
// before Run returns.
TEST(FrameLoopTest, OnTheDesktopRunsFramesUntilOneSaysStopThenDoneOnceBeforeReturning) {
    ASSERT_FALSE(FrameLoop::BrowserPaced());
    std::vector<char> calls;
    int frames = 0;
    FrameLoop::Run(
        [&] {
            calls.push_back('f');
            return ++frames < 3;
        },
        [&] { calls.push_back('d'); });
    calls.push_back('r');
    EXPECT_EQ(std::string(calls.begin(), calls.end()), "fffdr");
}

}  // namespace
}  // namespace hf
