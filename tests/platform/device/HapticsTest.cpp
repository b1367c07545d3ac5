/*
 * Plays each haptic pulse with no rumble device present and expects one Info line per pulse, both
 * headless and not. The headless flag is global to the application, so it is saved first and put
 * back after the loop.
 */
#include "platform/device/Haptics.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/device/Screen.h"

namespace hf::testing {
namespace {

TEST(HapticsTest, WithoutARumbleDeviceEveryPulseWritesItsOwnLogLine) {
    struct Case {
        void (*play)();
        const char* line;
    };
    const Case cases[] = {
        {&Haptics::Vibrate, "Haptics: vibrate"},
        {&Haptics::Pop, "Haptics: pop"},
        {&Haptics::Peek, "Haptics: peek"},
        {&Haptics::Nope, "Haptics: nope"},
    };
    const bool wasHeadless = Application::isHeadless();
    for (bool headless : {true, false}) {  // a desktop run without controllers logs as well
        Application::SetHeadless(headless);
        for (const Case& c : cases) {
            // A fresh capture per pulse keeps the count at exactly one; the size is asserted
            // before entry 0 is read.
            LogCapture log;
            c.play();
            ASSERT_EQ(log.entries().size(), 1u) << c.line;
            EXPECT_EQ(log.entries()[0].text, c.line);
            EXPECT_EQ(log.entries()[0].level, LogLevel::Info);
        }
    }
    Application::SetHeadless(wasHeadless);
    EXPECT_EQ(Haptics::RumbleDeviceCount(), 0) << "SDL is not running in the test";
}

}  // namespace
}  // namespace hf::testing
