/*
 * Feeds hand-made SDL events to the input translator and checks what it writes into the engine's
 * input state, with no window or device involved. The builder functions fill in an event, the
 * translator turns it into keys, buttons, touches and axes, and the tests read those back.
 * Presses, releases and motion deltas belong to the current frame, so they are read before
 * BeginFrame starts the next one, while held keys and touches carry over. A separate test checks
 * the scancode table directly.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "platform/window/KeyMap.h"
#include "platform/window/SdlInputTranslator.h"

namespace hf::testing {
namespace {

// SDL_Event is a union, so each builder clears it and then fills only the member that belongs to
// its type. Fields left out are zero.
SDL_Event Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Positions are in window points from the top left, as SDL reports them. The default `which` of 0
// stands for a real mouse, as opposed to SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// The relative motion is given separately and need not agree with the position, which lets a test
// tell which of the two the translator used.
SDL_Event Motion(int x, int y, int dx, int dy, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, so y grows
// downwards here too.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Axis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

SDL_Event PadButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

class SdlInputTranslatorTest : public ::testing::Test {
protected:
    // Window points and pixels are the same size by default, so only the flip of y changes a
    // position.
    void SetUp() override { in.SetSurface(800, 600, 800, 600); }
    // Looks a touch up by its engine id, so no test depends on list order. The result points into
    // the state's own list, so it is fetched anew after each event.
    const Touch* TouchOf(int finger) const {
        for (const Touch& t : state.touches()) {
            if (t.fingerId == finger) return &t;
        }
        return nullptr;
    }
    // Must be declared before the translator, which is constructed with it and writes into it.
    InputState state;
    SdlInputTranslator in{state};
};

TEST(KeyMapTest, PhysicalKeysMapToTheEngineCodes) {
    // Keys are matched by physical position and not by the letter printed on them. Keypad Enter
    // shares Return's code, and a key the engine does not use gives None.
    const std::pair<SDL_Scancode, KeyCode> rows[] = {
        {SDL_SCANCODE_A, KeyCode::A},          {SDL_SCANCODE_W, KeyCode::W},
        {SDL_SCANCODE_Z, KeyCode::Z},          {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_9, KeyCode::Alpha9},     {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_F1, KeyCode::F1},        {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_SPACE, KeyCode::Space},  {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift}, {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
        {SDL_SCANCODE_TAB, KeyCode::Tab},      {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow}, {SDL_SCANCODE_CAPSLOCK, KeyCode::None},
    };
    for (const auto& [code, key] : rows) EXPECT_EQ(KeyMap::FromScancode(code), key) << SDL_GetScancodeName(code);
}

TEST_F(SdlInputTranslatorTest, KeysGoDownAndUpOnceAndRepeatsAreIgnored) {
    in.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    EXPECT_TRUE(state.KeyDown(KeyCode::W));
    // A new frame clears the press itself but keeps the key held, so KeyDown turning true again
    // could only come from the repeat.
    state.BeginFrame(0.016f);
    in.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W, true));
    EXPECT_FALSE(state.KeyDown(KeyCode::W)) << "auto-repeat is not a new press";
    EXPECT_TRUE(state.Key(KeyCode::W));
    in.Handle(Key(SDL_KEYUP, SDL_SCANCODE_W));
    EXPECT_TRUE(state.KeyUp(KeyCode::W));
    EXPECT_FALSE(state.Key(KeyCode::W));
}

TEST_F(SdlInputTranslatorTest, MousePositionsAreBottomLeftPixelsAndMotionUpIsPositive) {
    in.SetSurface(800, 600, 1600, 1200);  // a display with two pixels a point
    in.Handle(Motion(100, 50, 3, -4));
    // At two pixels a point, x is 100 * 2 = 200 and y is 1200 - 50 * 2 = 1100. The motion (3, -4)
    // is doubled and its y flipped, giving (6, 8).
    EXPECT_EQ(state.mousePosition(), Vector2(200.0f, 1100.0f));
    EXPECT_EQ(state.mouseDelta(), Vector2(6.0f, 8.0f));
    in.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 50));
    EXPECT_TRUE(state.MouseDown(static_cast<int>(MouseButton::Right)));

    in.SetCursorLocked(true);
    // No frame has begun since the first motion, so this one adds to it: 6 + 5 * 2 = 16, with y
    // still 8. The position given here is ignored in favour of the centre of 1600x1200.
    in.Handle(Motion(700, 10, 5, 0));
    EXPECT_EQ(state.mousePosition(), Vector2(800.0f, 600.0f)) << "a locked cursor stays at the centre";
    EXPECT_EQ(state.mouseDelta(), Vector2(16.0f, 8.0f)) << "but its motion still counts";
}

TEST_F(SdlInputTranslatorTest, WheelAndTypedTextReachTheState) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    in.Handle(wheel);
    wheel.wheel.y = 1;
    // A flipped wheel reports the opposite sign, so this 1 counts as -1 and the frame's total is 2
    // - 1 = 1.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    in.Handle(wheel);
    EXPECT_FLOAT_EQ(state.scroll(), 1.0f);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The two escaped bytes are one UTF-8 character. Text events within a frame are joined, bytes
    // unchanged.
    std::strcpy(text.text.text, "h\xc3\xa9");
    in.Handle(text);
    std::strcpy(text.text.text, "!");
    in.Handle(text);
    EXPECT_EQ(state.text(), "h\xc3\xa9!");
}

TEST_F(SdlInputTranslatorTest, TwoThumbsKeepTheirOwnIdsAndFreedIdsAreReused) {
    // Engine ids are handed out from 0 in order of arrival, whatever ids SDL uses: 9001 becomes 0
    // and 42 becomes 1.
    in.Handle(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f));  // left thumb, low on the screen
    in.Handle(Finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f));
    EXPECT_TRUE(state.touchSupported());
    ASSERT_EQ(state.touches().size(), 2u);
    ASSERT_NE(TouchOf(0), nullptr);
    ASSERT_NE(TouchOf(1), nullptr);
    // 0.25 * 800 = 200 across, and (1 - 0.75) * 600 = 150 up from the bottom.
    EXPECT_EQ(TouchOf(0)->position, Vector2(200.0f, 150.0f));
    EXPECT_EQ(TouchOf(1)->position, Vector2(600.0f, 300.0f));

    state.BeginFrame(0.016f);
    // Moving from 0.5 to 0.25 of the height is a quarter of 600, so 150 pixels upwards.
    in.Handle(Finger(SDL_FINGERMOTION, 42, 0.75f, 0.25f));
    EXPECT_EQ(TouchOf(1)->deltaPosition, Vector2(0.0f, 150.0f)) << "dragging up is positive";
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Stationary);
    in.Handle(Finger(SDL_FINGERUP, 9001, 0.25f, 0.75f));
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
    // The ended touch stays visible for the frame it ended in. This call drops it and so frees id
    // 0 for the next finger.
    state.BeginFrame(0.016f);
    in.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Began) << "the lowest free id goes to the new finger";
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Stationary);
}

// A laptop's touchpad reports fingers too; they move the mouse and must not turn on touch play
// (the on-screen controls would cover a desktop game). A touch screen's fingers still count.
TEST_F(SdlInputTranslatorTest, TouchpadFingersAreDroppedAndTouchScreenFingersCount) {
    constexpr SDL_TouchID kTouchpad = 5;
    constexpr SDL_TouchID kScreen = 6;
    // Replaces the lookup of the device type, since these device ids belong to no real hardware.
    in.touchDeviceType = [](SDL_TouchID id) {
        return id == kTouchpad ? SDL_TOUCH_DEVICE_INDIRECT_RELATIVE : SDL_TOUCH_DEVICE_DIRECT;
    };
    SDL_Event pad = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    pad.tfinger.touchId = kTouchpad;
    in.Handle(pad);
    EXPECT_FALSE(state.touchSupported());
    EXPECT_TRUE(state.touches().empty());
    SDL_Event screen = Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f);
    screen.tfinger.touchId = kScreen;
    in.Handle(screen);
    EXPECT_TRUE(state.touchSupported());
    EXPECT_EQ(state.touches().size(), 1u);
    EXPECT_FALSE(SdlInputTranslator::IsTouchScreen(SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE));
    EXPECT_TRUE(SdlInputTranslator::IsTouchScreen(SDL_TOUCH_DEVICE_INVALID)) << "an unknown device counts as a screen";
}

TEST_F(SdlInputTranslatorTest, WithMouseAsTouchTheLeftButtonIsFingerZeroAndTheMouseIsQuiet) {
    in.SetMouseAsTouch(true);
    in.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
    in.Handle(Motion(120, 90, 20, -10));
    ASSERT_NE(TouchOf(0), nullptr);
    // The motion moves the touch begun by the press, and y becomes 600 - 90 = 510.
    EXPECT_EQ(TouchOf(0)->position, Vector2(120.0f, 510.0f));
    EXPECT_FALSE(state.Mouse(0));
    EXPECT_EQ(state.mouseDelta(), Vector2(0.0f));
    in.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 90));
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
    // No frame has begun since the release, so the one touch counted is the ended one.
    in.Handle(Motion(200, 200, 80, 110));
    EXPECT_EQ(state.touches().size(), 1u) << "moving without the button pressed is no touch";
}

TEST_F(SdlInputTranslatorTest, MouseEventsMadeUpFromTouchesAreDropped) {
    // SDL sends such mouse events alongside the finger events for the same touch, so taking both
    // would count it twice.
    in.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
    in.Handle(Motion(30, 30, 20, 20, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(state.Mouse(0));
    EXPECT_EQ(state.mouseDelta(), Vector2(0.0f));
}

TEST_F(SdlInputTranslatorTest, ControllerSticksPointUpForUpAndTriggersRunFromZeroToOne) {
    struct Row {
        Uint8 axis;
        Sint16 raw;
        GamepadAxis target;
        float expected;
    };
    // Stick y is negated, as SDL reports up as negative, while x and the triggers keep their sign.
    // Half of the raw range is not exactly 0.5 (16384 / 32767), hence the tolerance.
    const Row rows[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, GamepadAxis::LeftX, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, GamepadAxis::LeftY, 1.0f},  // pushed up
        {SDL_CONTROLLER_AXIS_RIGHTY, 16384, GamepadAxis::RightY, -0.5f},
        {SDL_CONTROLLER_AXIS_RIGHTX, -16384, GamepadAxis::RightX, -0.5f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, GamepadAxis::LeftTrigger, 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, GamepadAxis::RightTrigger, 0.0f},
    };
    for (const Row& r : rows) {
        in.Handle(Axis(r.axis, r.raw));
        EXPECT_NEAR(state.Axis(r.target), r.expected, 1e-3f) << static_cast<int>(r.axis);
    }
    // Face buttons are named by position, so SDL's A is South, the lowest of the four.
    in.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    in.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    EXPECT_TRUE(state.PadButtonDown(GamepadButton::South));
    EXPECT_TRUE(state.PadButton(GamepadButton::DpadRight));
    in.Handle(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(state.PadButton(GamepadButton::South));
}

TEST_F(SdlInputTranslatorTest, LosingFocusReleasesEverythingHeld) {
    in.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
    in.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5));
    in.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y));
    in.Handle(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    // No release events follow once the window has lost focus, so everything held must be let go
    // here.
    in.ReleaseAll();
    EXPECT_FALSE(state.Key(KeyCode::D));
    EXPECT_FALSE(state.Mouse(0));
    EXPECT_FALSE(state.PadButton(GamepadButton::North));
    ASSERT_NE(TouchOf(0), nullptr);
    // Canceled and not Ended, so a touch cut short can be told from a lifted finger. It keeps its
    // last position, half of 800x600.
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Canceled);
    EXPECT_EQ(TouchOf(0)->position, Vector2(400.0f, 300.0f));
}

}  // namespace
}  // namespace hf::testing
