#include "game/player/PlayerInputHandler.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Reads the fire edges in Update, where the weapon manager reads them.
class FireProbe : public Component {
public:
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
        engine().AddService<InputService>();
        Load([this](Scene& s) {
            handler = &s.CreateGameObject("hero").AddComponent<PlayerInputHandler>();
            probe = &s.CreateGameObject("probe").AddComponent<FireProbe>();
            probe->handler = handler;
        });
        Step();
    }
    void TearDown() override {
        ScriptedInput::Reset();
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
    ScriptedInput::SetStick(GamepadAxis::RightTrigger, 0.3f);
    Step();
    EXPECT_FALSE(handler->GetFireInputHeld());
    ScriptedInput::SetStick(GamepadAxis::RightTrigger, 0.5f);
    Step();
    EXPECT_TRUE(handler->GetFireInputHeld());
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
    const SwitchCase cases[] = {
        {"wheel up", [] { ScriptedInput::Scroll(1.0f); }, -1},
        {"wheel down", [] { ScriptedInput::Scroll(-1.0f); }, 1},
        {"right shoulder", [] { ScriptedInput::SetPadButton(GamepadButton::RightShoulder, true); }, 1},
        {"nothing", [] {}, 0},
    };
    for (const SwitchCase& c : cases) {
        ScriptedInput::Reset();
        Input::state().Reset();
        Input::SetCursorLocked(true);
        c.act();
        Step();
        EXPECT_EQ(handler->GetSwitchWeaponInput(), c.expected) << c.what;
        ScriptedInput::SetPadButton(GamepadButton::RightShoulder, false);
        Step();
    }
    ScriptedInput::Press(KeyCode::Alpha4);
    Step();
    EXPECT_EQ(handler->GetSelectWeaponInput(), 4);
}

TEST_F(PlayerInputHandlerTest, ADisabledHandlerReadsNothing) {
    ScriptedInput::PressMouse(0);
    handler->SetEnabled(false);
    Step();
    EXPECT_FALSE(handler->GetFireInputHeld());
    handler->SetEnabled(true);
    EXPECT_TRUE(handler->GetFireInputHeld());
}

TEST_F(PlayerInputHandlerTest, TheOnScreenSwitchButtonRequestsOneSwitch) {
    handler->ChangeWeaponButton();
    EXPECT_EQ(handler->change_index, 1);
}

}  // namespace
}  // namespace hf::testing
