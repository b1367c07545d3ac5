// The screen facade on a real window (Xvfb in the test run).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "platform/device/Screen.h"
#include "platform/window/SdlDisplay.h"
#include "platform/window/Window.h"

namespace hf::testing {
namespace {

class SdlDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = Window::Open(WindowSettings{}, error);
        if (!window) GTEST_SKIP() << "No display could be opened (" << error << "): run under xvfb-run";
    }
    // Lets the window system act on a request.
    void Settle() {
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
    window.reset();
    EXPECT_EQ(Screen::resolutions(), HeadlessDisplay().supported()) << "closing restores the headless display";
}

TEST_F(SdlDisplayTest, ResolutionAndVerticalSyncRequestsReachTheWindow) {
    Screen::SetResolution(800, 600, false);
    Settle();
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_FALSE(Screen::fullScreen());
    QualitySettings::SetVSyncCount(0);
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);
    EXPECT_FALSE(window->display().swapSynced());
    QualitySettings::SetVSyncCount(1);
    EXPECT_EQ(QualitySettings::vSyncCount(), 1) << "the request is kept even where the driver cannot sync";
}

}  // namespace
}  // namespace hf::testing
