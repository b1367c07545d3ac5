/*
 * Drives keys, mouse, gamepad and touches through scripted events and checks what the input
 * queries report frame by frame. Events are queued and take effect when the next Step starts, so
 * each test queues, steps and then reads. Edges and mouse motion live for one frame, while held
 * keys and stick values last until changed.
 */
#include <gtest/gtest.h>

#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class InputTest : public EngineFixture {
protected:
    // Scripted state is static, so it is cleared here and again in TearDown, before the engine
    // goes away.
    void SetUp() override {
        EngineFixture::SetUp();
        ScriptedInput::Reset();
        engine().AddService<InputService>();
        LoadEmpty();
    }
    void TearDown() override {
        ScriptedInput::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(InputTest, KeyEdgesLastExactlyOneFrameWhileHeldLastsUntilRelease) {
    ScriptedInput::Press(KeyCode::Space);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "queued until the next frame starts";
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // No new event is queued: the second frame ends the down edge and leaves the key held.
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetButton("Jump"));
    ScriptedInput::Release(KeyCode::Space);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, KeyboardAxesAreRawAtOnceAndSmoothedOverTime) {
    ScriptedInput::Press(KeyCode::D);
    ScriptedInput::Press(KeyCode::W);
    // W and S count as +1 and -1 on Vertical, so their sum is 0.
    ScriptedInput::Press(KeyCode::S);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f) << "opposite keys cancel";
    // After 11 frames in all the smoothed axis is still on its way; after 41 it must sit at
    // exactly 1.
    Step(10);
    const float eased = Input::GetAxis("Horizontal");
    EXPECT_GT(eased, 0.2f);
    EXPECT_LT(eased, 1.0f);
    Step(30);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    ScriptedInput::Release(KeyCode::D);
    ScriptedInput::Press(KeyCode::A);
    // Easing needed more than 11 frames to climb to 1, so being negative after two frames requires
    // dropping to zero at once on reversal.
    Step(2);
    EXPECT_LT(Input::GetAxis("Horizontal"), 0.0f) << "a reversal snaps through zero";
}

TEST_F(InputTest, MouseMotionGamepadAndUnknownNames) {
    // Mouse axes are scaled by 0.1: 20 gives 2 and -10 gives -1.
    ScriptedInput::MoveMouse({20.0f, -10.0f});
    ScriptedInput::SetStick(GamepadAxis::RightX, 0.1f);  // inside the dead zone
    // Outside the dead zone the value passes unchanged; 0.8 is not rescaled.
    ScriptedInput::SetStick(GamepadAxis::RightY, 0.8f);
    ScriptedInput::SetStick(GamepadAxis::RightTrigger, 0.7f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Look X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Look Y"), 0.8f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Gamepad Fire"), 0.7f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f) << "motion is per frame";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Look Y"), 0.8f) << "sticks hold their value";
    LogCapture log;
    EXPECT_FLOAT_EQ(Input::GetAxis("Nope"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Nope"));
    EXPECT_FALSE(Input::GetButton("Nope"));
    // One warning comes from the axis query and one from the button queries; asking for the same
    // button twice adds none.
    EXPECT_EQ(log.Count("'Nope' is not defined", LogLevel::Warning), 2) << "once per kind";
}

TEST_F(InputTest, TouchesGoThroughBeganMovedStationaryAndEndedWithTwoFingersApart) {
    ScriptedInput::TouchDown(1, {100.0f, 100.0f});
    ScriptedInput::TouchDown(2, {900.0f, 100.0f});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    ScriptedInput::TouchMove(2, {880.0f, 130.0f});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // The delta is measured from the previous frame: 880 - 900 = -20 and 130 - 100 = 30.
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(-20.0f, 30.0f));
    ScriptedInput::TouchUp(1, {100.0f, 100.0f});
    Step();
    // A lifted finger is still listed for one frame so that its Ended phase can be seen.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // Once finger 1 is gone, finger 2 moves from index 1 to index 0. Follow a touch by fingerId,
    // not by index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range reads an empty touch";
}

}  // namespace
}  // namespace hf::testing
