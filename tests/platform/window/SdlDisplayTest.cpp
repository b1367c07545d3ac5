// The screen facade on a real window (Xvfb in the test run).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "platform/device/Screen.h"
#include "platform/window/SdlDisplay.h"
#include "platform/window/Window.h"
#include "platform/window/WindowService.h"

namespace hf::testing {
namespace {

class SdlDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = Window::Open(WindowSettings{}, error);
        // A skip in SetUp keeps the test body from running, so every test of this fixture may use
        // window without a null check.
        if (!window) GTEST_SKIP() << "No display could be opened (" << error << "): run under xvfb-run";
    }
    // Lets the window system act on a request.
    void Settle() {
        // Twenty rounds of at least 5 ms give the window system 100 ms or more. Sizes and
        // full-screen changes may be applied after the request returns, and their events arrive
        // only while SDL is pumped.
        for (int i = 0; i < 20; ++i) {
            SDL_PumpEvents();
            SDL_Delay(5);
        }
    }
    std::unique_ptr<Window> window;
};

TEST_F(SdlDisplayTest, TheWindowIsTheScreenWhileItIsOpen) {
    EXPECT_EQ(&Screen::backend(), &window->display());
    EXPECT_EQ(Screen::width(), window->pixelWidth());
    EXPECT_EQ(Screen::height(), window->pixelHeight());
    const auto modes = Screen::resolutions();
    ASSERT_FALSE(modes.empty());
    for (const Resolution& r : modes) EXPECT_GT(r.refreshRate, 0) << r.width << "x" << r.height;
    // The window is destroyed in the middle of the test, so nothing below this line may touch it.
    window.reset();
    EXPECT_EQ(Screen::resolutions(), HeadlessDisplay().supported()) << "closing restores the headless display";
}

TEST_F(SdlDisplayTest, ResolutionAndVerticalSyncRequestsReachTheWindow) {
    Screen::SetResolution(800, 600, false);
    Settle();
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_FALSE(Screen::fullScreen());
    // Turning sync off is checked down to the swap itself. Turning it on is checked only as a
    // stored request, because a driver may refuse it.
    QualitySettings::SetVSyncCount(0);
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);
    EXPECT_FALSE(window->display().swapSynced());
    QualitySettings::SetVSyncCount(1);
    EXPECT_EQ(QualitySettings::vSyncCount(), 1) << "the request is kept even where the driver cannot sync";
}

TEST_F(SdlDisplayTest, FullScreenTakesTheDisplaysSizeAndLeavingItRestoresTheWindow) {
    // A known window size comes first, so that leaving full screen has a definite size to return
    // to.
    Screen::SetResolution(640, 480, false);
    Settle();
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    Screen::SetFullScreen(true);
    Settle();
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::width(), display.w);
    EXPECT_EQ(Screen::height(), display.h);
    Screen::SetFullScreen(false);
    Settle();
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 480);
}

// The check is a static function of key and modifiers, so this test needs no fixture and also runs
// where no display can be opened.
TEST(WindowServiceKeysTest, F11AndAltEnterToggleFullScreenAndNothingElseDoes) {
    struct Case {
        SDL_Scancode key;
        int modifiers;
        bool toggles;
    };
    // Return counts only with an Alt key held, and the keypad's Enter does not count even then.
    const Case cases[] = {
        {SDL_SCANCODE_F11, KMOD_NONE, true},       {SDL_SCANCODE_RETURN, KMOD_LALT, true},
        {SDL_SCANCODE_RETURN, KMOD_RALT, true},    {SDL_SCANCODE_RETURN, KMOD_NONE, false},
        {SDL_SCANCODE_F12, KMOD_NONE, false},      {SDL_SCANCODE_KP_ENTER, KMOD_LALT, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowService::IsFullScreenToggle(c.key, c.modifiers), c.toggles) << c.key << " " << c.modifiers;
    }
}

}  // namespace
}  // namespace hf::testing
