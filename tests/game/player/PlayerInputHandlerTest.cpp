/*
 * Checks how a player's input component turns scripted mouse, keyboard and gamepad input into
 * fire, aim, weapon, move, look, jump and crouch answers. The fixture loads one scene with the
 * handler and a probe, then runs a frame so both have started. Tests feed ScriptedInput, call Step
 * so that the frame picks the input up, and then query the handler or the probe. Cursor lock,
 * bindings and gamepad state are reached through static Input calls, so a test that changes them
 * affects what runs after it unless they are reset.
 */
#include "game/player/PlayerInputHandler.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/progression/PrefKeys.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Reads the fire edges in Update, where the weapon manager reads them.
class FireProbe : public Component {
public:
    // Set by the fixture after AddComponent and before the first Step, because Update uses it
    // without a null check.
    PlayerInputHandler* handler = nullptr;
    bool down = false, held = false, released = false;
    void Update() override {
        down = handler->GetFireInputDown();
        held = handler->GetFireInputHeld();
        released = handler->GetFireInputReleased();
    }
};

class PlayerInputHandlerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ScriptedInput::Reset();
        PlayerPrefs::UseMemoryStore();
        // Stored before the scene loads, so the handler finds it when it starts. The look test
        // relies on this 6 becoming a sensitivity of 1.25.
        PlayerPrefs::SetInt(prefs::mouse, 6);
        engine().AddService<InputService>();
        Load([this](Scene& s) {
            handler = &s.CreateGameObject("hero").AddComponent<PlayerInputHandler>();
            probe = &s.CreateGameObject("probe").AddComponent<FireProbe>();
            probe->handler = handler;
        });
        // Runs the first frame. The cursor test has no Step of its own and depends on this one.
        Step();
    }
    void TearDown() override {
        ScriptedInput::Reset();
        // Tests unlock the cursor and connect a gamepad, so this shared state is reset before the
        // engine goes down.
        Input::state().Reset();
        EngineFixture::TearDown();
    }

    PlayerInputHandler* handler = nullptr;
    FireProbe* probe = nullptr;
};

TEST_F(PlayerInputHandlerTest, StartingLocksAndHidesTheCursor) {
    EXPECT_TRUE(Input::cursorLocked());
    EXPECT_FALSE(Input::cursorVisible());
}

TEST_F(PlayerInputHandlerTest, FireDownAndReleasedAreTheEdgesOfHeld) {
    ScriptedInput::PressMouse(0);
    Step();
    EXPECT_TRUE(probe->down);
    EXPECT_TRUE(probe->held);
    // The button is still held but no new press happened, so down drops after one frame while held
    // stays.
    Step();
    EXPECT_FALSE(probe->down);
    EXPECT_TRUE(probe->held);
    ScriptedInput::ReleaseMouse(0);
    Step();
    EXPECT_TRUE(probe->released);
    EXPECT_FALSE(probe->held);
    Step();
    EXPECT_FALSE(probe->released);
}

TEST_F(PlayerInputHandlerTest, TheGamepadTriggerFiresFromItsThresholdAndTheMouseOnlyWhenEnabled) {
    Input::state().SetGamepadConnected(true);
    // Pulls of 0.3 and 0.5 bracket the threshold: the first must not fire and the second must.
    ScriptedInput::SetStick(GamepadAxis::RightTrigger, 0.3f);
    Step();
    EXPECT_FALSE(handler->GetFireInputHeld());
    ScriptedInput::SetStick(GamepadAxis::RightTrigger, 0.5f);
    Step();
    EXPECT_TRUE(handler->GetFireInputHeld());
    // The trigger goes back to rest first, so the mouse button is the one fire source left and the
    // switch on the next line alone decides the result.
    ScriptedInput::SetStick(GamepadAxis::RightTrigger, 0.0f);
    ScriptedInput::PressMouse(0);
    handler->enableMouse = false;
    Step();
    EXPECT_FALSE(handler->GetFireInputHeld());
}

TEST_F(PlayerInputHandlerTest, NothingIsReadWhileTheCursorIsFree) {
    ScriptedInput::PressMouse(0);
    ScriptedInput::PressMouse(1);
    ScriptedInput::Press(KeyCode::Alpha2);
    // The buttons and the number key stay pressed, so the zero answers come from the unlocked
    // cursor and not from missing input.
    Input::SetCursorLocked(false);
    Step();
    EXPECT_FALSE(handler->GetFireInputHeld());
    EXPECT_FALSE(handler->GetAimInputHeld());
    EXPECT_EQ(handler->GetSelectWeaponInput(), 0);
}

struct SwitchCase {
    const char* what;
    std::function<void()> act;
    int expected;
};

TEST_F(PlayerInputHandlerTest, SwitchAndSelectComeFromTheWheelTheShouldersAndTheNumberKeys) {
    // A negative result steps back through the weapons and a positive one steps forward: wheel up
    // gives -1, while wheel down, the shoulder and the key give 1.
    const SwitchCase cases[] = {
        {"wheel up", [] { ScriptedInput::Scroll(1.0f); }, -1},
        {"wheel down", [] { ScriptedInput::Scroll(-1.0f); }, 1},
        {"right shoulder", [] { ScriptedInput::SetPadButton(GamepadButton::RightShoulder, true); }, 1},
        {"the change-gun key", [] { ScriptedInput::Press(KeyCode::Q); }, 1},
        {"the change-gun key rebound", [] {
             // The rebind goes into the shared bindings, so the defaults are restored after the
             // loop.
             Input::bindings().Bind(InputBindings::Find("Switch"), InputBinding::Key(KeyCode::G));
             ScriptedInput::Press(KeyCode::G);
         }, 1},
        {"nothing", [] {}, 0},
    };
    for (const SwitchCase& c : cases) {
        ScriptedInput::Reset();
        Input::state().Reset();
        // The lock is set again after the reset, because a free cursor would make each case read
        // 0.
        Input::SetCursorLocked(true);
        c.act();
        Step();
        EXPECT_EQ(handler->GetSwitchWeaponInput(), c.expected) << c.what;
        // Lets go of the shoulder and runs one more frame, so a press from this case is not seen
        // in the next.
        ScriptedInput::SetPadButton(GamepadButton::RightShoulder, false);
        Step();
    }
    Input::bindings().ResetToDefaults();
    ScriptedInput::Press(KeyCode::Alpha4);
    Step();
    // The answer is the number on the key itself, counted from one, which leaves 0 free to mean no
    // selection.
    EXPECT_EQ(handler->GetSelectWeaponInput(), 4);
}

TEST_F(PlayerInputHandlerTest, ADisabledHandlerReadsNothing) {
    ScriptedInput::PressMouse(0);
    handler->SetEnabled(false);
    Step();
    EXPECT_FALSE(handler->GetFireInputHeld());
    handler->SetEnabled(true);
    // No Step lies between enabling and this call: the button is still down, and the answer must
    // be right at once.
    EXPECT_TRUE(handler->GetFireInputHeld());
}

TEST_F(PlayerInputHandlerTest, TheOnScreenSwitchButtonRequestsOneSwitch) {
    handler->ChangeWeaponButton();
    // Read without a Step, so the request has to be recorded inside the call itself.
    EXPECT_EQ(handler->change_index, 1);
}

TEST_F(PlayerInputHandlerTest, MoveInputIsTheKeyboardAxesAtMostOneLong) {
    ScriptedInput::Press(KeyCode::W);
    ScriptedInput::Press(KeyCode::D);
    Step();
    const Vector3 move = handler->GetMoveInput();
    // W and D together give (1, 0, 1) with length 1.414; limited to length 1, each part becomes 1
    // / 1.414 = 0.7071.
    EXPECT_NEAR(move.x, 0.7071f, 1e-3f);
    EXPECT_FLOAT_EQ(move.y, 0.0f);
    EXPECT_NEAR(move.z, 0.7071f, 1e-3f);
    ScriptedInput::Release(KeyCode::D);
    // W has been down since the start, so with D released the forward axis is 1 - 1 = 0.
    ScriptedInput::Press(KeyCode::S);
    Step();
    EXPECT_NEAR(Vec3::Magnitude(handler->GetMoveInput()), 0.0f, 1e-6f) << "W and S cancel";
}

struct LookCase {
    const char* what;
    bool invert;
    bool stick;
    float horizontal;
    float vertical;
};

TEST_F(PlayerInputHandlerTest, LookComesFromTheStickWhenItIsOffCentreElseFromTheMouse) {
    // Stored "mouse" 6 gives a sensitivity of 1.25; mouse motion of (40, 20) pixels is (4, 2)
    // axis units; the stick at (0.5, -1) is a rate scaled by the frame time.
    const float dt = static_cast<float>(kFrame);
    // Mouse motion is scaled by 0.01 and not by frame time: 4 x 1.25 x 0.01 = 0.05 across and
    // -0.025 in pitch. The stick uses the frame time instead, giving 0.625 x dt across and 1.25 x
    // dt in pitch.
    const LookCase cases[] = {
        // Up on the mouse or stick looks up, which is a negative pitch.
        {"mouse", false, false, 4.0f * 1.25f * 0.01f, -2.0f * 1.25f * 0.01f},
        {"mouse inverted", true, false, -4.0f * 1.25f * 0.01f, 2.0f * 1.25f * 0.01f},
        {"stick over mouse", false, true, 0.5f * 1.25f * dt, 1.0f * 1.25f * dt},
    };
    EXPECT_FLOAT_EQ(handler->lookSensitivity, 1.25f);
    for (const LookCase& c : cases) {
        handler->invertYAxis = c.invert;
        Input::state().SetGamepadConnected(c.stick);
        ScriptedInput::SetStick(GamepadAxis::RightX, c.stick ? 0.5f : 0.0f);
        ScriptedInput::SetStick(GamepadAxis::RightY, c.stick ? -1.0f : 0.0f);
        // The mouse moves in the stick case too, which shows that the stick replaces the mouse and
        // is not added to it.
        ScriptedInput::MoveMouse(Vector2(40.0f, 20.0f));
        Step();
        EXPECT_NEAR(handler->GetLookInputsHorizontal(), c.horizontal, 1e-6f) << c.what;
        EXPECT_NEAR(handler->GetLookInputsVertical(), c.vertical, 1e-6f) << c.what;
    }
}

TEST_F(PlayerInputHandlerTest, JumpAndCrouchArePressesOfThisFrameOnly) {
    ScriptedInput::Press(KeyCode::Space);
    ScriptedInput::Press(KeyCode::C);
    Step();
    EXPECT_TRUE(handler->GetJumpInputDown());
    EXPECT_TRUE(handler->GetCrouchInputDown());
    // Both keys are still down; without a new press the second frame must answer false.
    Step();
    EXPECT_FALSE(handler->GetJumpInputDown());
    EXPECT_FALSE(handler->GetCrouchInputDown());
    // From here the cursor is free, so the key press and mouse motion that follow must have no
    // effect on movement or look.
    Input::SetCursorLocked(false);
    ScriptedInput::Press(KeyCode::W);
    ScriptedInput::MoveMouse(Vector2(40.0f, 0.0f));
    Step();
    EXPECT_EQ(handler->GetMoveInput(), Vec3::zero) << "a free cursor reads nothing";
    EXPECT_FLOAT_EQ(handler->GetLookInputsHorizontal(), 0.0f);
}

}  // namespace
}  // namespace hf::testing
