/*
 * Drives an on-screen stick with scripted touches and compares its output and handle position with
 * values worked out from the finger's offset. A test calls Build first, because that fills the
 * pointers the other helpers use. Each touch helper scripts one event and then runs Step, so the
 * stick has reacted by the time the test looks at it. The look area shares the fixture's journal,
 * which shows which events reached it rather than the stick. Screen y grows upwards, so a finger
 * above the centre gives a positive vertical output.
 */
#include "platform/ui/Joystick.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace hf::testing {
namespace {

// A 200 x 200 stick centred at (200, 200) on a pixel canvas (radius 100 pixels), and a look
// area on the right half that records its pointer events.
class JoystickTest : public UiFixture {
protected:
    static constexpr float kRadius = 100.0f;
    const Vector2 centre{200.0f, 200.0f};

    void Build(float deadZone = 0.0f, float handleRange = 1.0f) {
        Load([&, deadZone, handleRange](Scene& s) {
            Canvas& c = PixelCanvas(s);
            Image& base = Box(c, "Stick", centre, {200.0f, 200.0f});
            stick = &base.gameObject().AddComponent<Joystick>();
            stick->deadZone = deadZone;
            stick->handleRange = handleRange;
            Image& knob = UiBuilder::CreateImage(base, "Handle", Color::white, nullptr, {80.0f, 80.0f});
            // The knob lies over the middle of the stick, so it must not take hits: a press at the
            // centre has to reach the base, which carries the Joystick.
            knob.raycastTarget = false;
            handle = knob.rectTransform();
            stick->handle = handle;
            // Spans x from 640 to 1280 over the full height, well clear of the stick, which ends
            // at x = 300.
            area = &Box(c, "Look", {960.0f, 360.0f}, {640.0f, 720.0f})
                        .gameObject()
                        .AddComponent<PointerRecorder>(journal, true);
        });
        Input::state().SetTouchSupported(true);
    }
    void Down(int finger, const Vector2& at) {
        ScriptedInput::TouchDown(finger, at);
        Step();
    }
    void Move(int finger, const Vector2& to) {
        ScriptedInput::TouchMove(finger, to);
        Step();
    }
    void Up(int finger, const Vector2& at) {
        ScriptedInput::TouchUp(finger, at);
        Step();
    }
    void ExpectOutput(const Vector2& expected, const std::string& why) const {
        EXPECT_NEAR(stick->Horizontal(), expected.x, 1e-4f) << why;
        EXPECT_NEAR(stick->Vertical(), expected.y, 1e-4f) << why;
    }

    Joystick* stick = nullptr;
    RectTransform* handle = nullptr;
    PointerRecorder* area = nullptr;
};

struct FollowCase {
    const char* name;
    Vector2 offset;    // of the finger from the stick's centre, pixels
    float deadZone;
    Vector2 expected;  // Horizontal(), Vertical()
};

class JoystickFollowTest : public JoystickTest, public ::testing::WithParamInterface<FollowCase> {};

// The finger lands on the centre, so the output comes from the move alone. An offset of (300, 400)
// is 500 long and is cut to length one, giving (0.6, 0.8). With a dead zone of 0.2, (10, 10) is
// 0.14 of the radius and reads zero, while 30 pixels reads the full 0.3 and is not rescaled to
// start from the zone's edge.
TEST_P(JoystickFollowTest, TheOutputIsTheFingersOffsetOverTheRadiusLimitedToOne) {
    const FollowCase& c = GetParam();
    Build(c.deadZone, 0.5f);
    Down(0, centre);
    Move(0, centre + c.offset);
    ExpectOutput(c.expected, c.name);
    EXPECT_NEAR(handle->anchoredPosition.x, c.expected.x * kRadius * 0.5f, 1e-3f) << "handle travels half the radius";
    EXPECT_NEAR(handle->anchoredPosition.y, c.expected.y * kRadius * 0.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, JoystickFollowTest,
                         ::testing::Values(FollowCase{"half right", {50, 0}, 0.0f, {0.5f, 0.0f}},
                                           FollowCase{"full down", {0, -100}, 0.0f, {0.0f, -1.0f}},
                                           FollowCase{"up left inside", {-30, 40}, 0.0f, {-0.3f, 0.4f}},
                                           FollowCase{"beyond the rim", {300, 400}, 0.0f, {0.6f, 0.8f}},
                                           FollowCase{"inside the dead zone", {10, 10}, 0.2f, {0.0f, 0.0f}},
                                           FollowCase{"past the dead zone", {0, 30}, 0.2f, {0.0f, 0.3f}}),
                         [](const auto& info) {
                             // googletest accepts only letters, digits and underscores in a
                             // parameter name, so the spaces are replaced.
                             std::string n = info.param.name;
                             for (char& ch : n) if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(JoystickTest, ThePressItselfMovesTheStickBeforeAnyDrag) {
    Build();
    // No Move follows: 60 of 100 pixels must read 0.6 from the press alone.
    Down(0, centre + Vector2(0.0f, 60.0f));
    ExpectOutput({0.0f, 0.6f}, "pressed above the centre");
}

TEST_F(JoystickTest, AFingerOnTheStickAndOneOnTheLookAreaActIndependently) {
    Build();
    Down(0, centre);
    Down(1, {900.0f, 400.0f});
    Move(0, centre + Vector2(70.0f, 0.0f));
    ExpectOutput({0.7f, 0.0f}, "stick finger moved");
    EXPECT_EQ(stick->pointerId(), 0);

    // Drops what the look finger's press recorded, so the comparison below sees only the drag.
    journal.clear();
    Move(1, {1000.0f, 450.0f});
    ExpectOutput({0.7f, 0.0f}, "the look finger does not move the stick");
    EXPECT_EQ(journal, (Journal{"Look begin drag 1", "Look drag 1"}));

    Up(1, {1000.0f, 450.0f});
    ExpectOutput({0.7f, 0.0f}, "lifting the look finger leaves the stick held");
    Move(0, centre + Vector2(0.0f, -40.0f));
    ExpectOutput({0.0f, -0.4f}, "stick still follows its finger");
    Up(0, centre + Vector2(0.0f, -40.0f));
    ExpectOutput({0.0f, 0.0f}, "released");
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(handle->anchoredPosition, Vector2(0.0f));
}

TEST_F(JoystickTest, ASecondFingerPressedOntoAHeldStickIsIgnored) {
    Build();
    Down(0, centre + Vector2(50.0f, 0.0f));
    // Had this finger taken over, the output would flip to -0.5 here and gain a vertical part with
    // the move below.
    Down(1, centre + Vector2(-50.0f, 0.0f));
    Move(1, centre + Vector2(-50.0f, 80.0f));
    ExpectOutput({0.5f, 0.0f}, "the first finger keeps the stick");
    Up(1, centre + Vector2(-50.0f, 80.0f));
    EXPECT_EQ(stick->pointerId(), 0) << "the other finger's up does not release it";
    ExpectOutput({0.5f, 0.0f}, "after the other finger's up");
}

TEST_F(JoystickTest, AFingerSlidOffTheStickKeepsItAtTheRimUntilItLifts) {
    Build();
    Down(0, centre);
    // 700 pixels from the centre is seven times the radius, yet the output stops at one.
    Move(0, {900.0f, 200.0f});  // far over the look area
    ExpectOutput({1.0f, 0.0f}, "at the rim");
    Up(0, {900.0f, 200.0f});
    ExpectOutput({0.0f, 0.0f}, "lifted over the look area");
    EXPECT_EQ(journal, (Journal{"Look enter 0", "Look drop 0", "Look exit 0"})) << "crossed and dropped on, never pressed";
}

TEST_F(JoystickTest, ResetLetsGoAndTheHoldingFingersLaterDragsAreIgnored) {
    Build();
    Down(0, centre + Vector2(0.0f, 90.0f));
    stick->Reset();
    ExpectOutput({0.0f, 0.0f}, "right after the reset");
    EXPECT_EQ(handle->anchoredPosition, Vector2(0.0f));
    // Finger 0 is still down here, so its drag does arrive after the reset; only a new press may
    // take the stick again.
    Move(0, centre + Vector2(60.0f, 0.0f));
    ExpectOutput({0.0f, 0.0f}, "the old finger no longer drives it");
    Up(0, centre + Vector2(60.0f, 0.0f));
    Down(2, centre + Vector2(-20.0f, 0.0f));
    ExpectOutput({-0.2f, 0.0f}, "a new press takes it again");
}

TEST_F(JoystickTest, HidingTheStickReleasesIt) {
    Build();
    Down(0, centre + Vector2(80.0f, 0.0f));
    // No Step runs between hiding and showing, so the release cannot wait for a later frame.
    stick->gameObject().SetActive(false);
    stick->gameObject().SetActive(true);
    ExpectOutput({0.0f, 0.0f}, "shown again");
    EXPECT_FALSE(stick->held());
}

}  // namespace
}  // namespace hf::testing
