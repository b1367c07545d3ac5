// The event pump on a real window (Xvfb in the test run): SDL events reach Input in the frame
// after they happen, and the window's close button ends the run.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/window/Window.h"
#include "platform/window/WindowService.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class WindowServiceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        window_ = Window::Open(WindowSettings{}, error);
        // The skip comes after the base SetUp, and TearDown still runs after a skip, so the engine
        // is taken down properly in that case too.
        if (!window_) GTEST_SKIP() << "No display could be opened (" << error << "): run under xvfb-run";
        engine().AddService<InputService>();
        engine().AddService<WindowService>(*window_, false);
        LoadEmpty();
        Step(2);  // let the window settle and drain what the window system sends first
    }
    void TearDown() override {
        // The engine goes before the window, because its WindowService was handed that window and
        // must not outlive it.
        engine_.reset();
        window_.reset();
        ScriptedInput::Reset();
        EngineFixture::TearDown();
    }
    // Takes the event by value, so a caller can push the same one twice. A failed assertion leaves
    // only this helper: the test is marked failed, but its body goes on.
    static void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    std::unique_ptr<Window> window_;
};

TEST_F(WindowServiceTest, EventsOfAFrameAreReadInTheNextFrame) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    key.key.windowID = SDL_GetWindowID(window_->sdl());
    Push(key);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Push(finger);
    Step(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    ASSERT_EQ(Input::touchCount(), 1);
    // SDL's y of 0.25 runs from the top, so from the bottom it is 0.75 of the height.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(window_->pixelWidth() * 0.5f, window_->pixelHeight() * 0.75f));
    // Nothing is pushed before this step. The press edge goes, but the key stays held because no
    // key-up was sent.
    Step(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "the edge lasts one frame";
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
}

TEST_F(WindowServiceTest, TypedTextIsCollectedOnlyWhileTheCursorIsFree) {
    EXPECT_TRUE(SDL_IsTextInputActive());
    Input::SetCursorLocked(true);
    // The lock is only a request until a frame runs, so each change needs a step before SDL's text
    // input follows it.
    Step(1);
    EXPECT_FALSE(SDL_IsTextInputActive());
    Input::SetCursorLocked(false);
    Step(1);
    EXPECT_TRUE(SDL_IsTextInputActive());
}

TEST_F(WindowServiceTest, LosingFocusFreesTheMouseUntilAClickWhichDoesNotReachTheGame) {
    WindowService* service = engine().GetService<WindowService>();
    ASSERT_NE(service, nullptr);
    // The cursor is locked first, so that losing focus has a grab to suspend.
    Input::SetCursorLocked(true);
    Step(1);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focus.window.windowID = SDL_GetWindowID(window_->sdl());
    Push(focus);
    Step(1);
    EXPECT_TRUE(service->grabSuspended());
    EXPECT_FALSE(SDL_GetRelativeMouseMode()) << "the mouse is free while the window has no focus";
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.state = SDL_PRESSED;
    click.button.windowID = focus.window.windowID;
    // This click is used up in taking the mouse back, so the game's input never records the button
    // as down.
    Push(click);
    Step(1);
    EXPECT_FALSE(service->grabSuspended());
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "the click that grabs fires nothing";
    // No button-up is needed in between: the first press was withheld, so the same event now
    // counts as a fresh one.
    Push(click);
    Step(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "later clicks play";
}

TEST_F(WindowServiceTest, ClosingTheWindowQuitsTheEngine) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // The event is only queued at this point, and the request appears once a frame has pumped it.
    EXPECT_FALSE(engine().quitRequested());
    Step(1);
    EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
}  // namespace hf::testing
