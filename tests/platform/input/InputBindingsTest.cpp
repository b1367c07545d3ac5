/*
 * Checks the names of key and mouse bindings, the table that maps actions to them, and how
 * rebinding reaches the input queries. The first tests use bindings and a local table alone. The
 * fixture tests change the table that Input reads, queue scripted presses and step a frame before
 * asking for buttons and axes.
 */
#include "platform/input/InputBindings.h"

#include <gtest/gtest.h>

#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

TEST(InputBinding, EveryKeyAndMouseButtonHasANameThatReadsBackAsItself) {
    // Starts at 1, so the enum's zero value is not expected to have a name.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        const InputBinding b = InputBinding::Key(static_cast<KeyCode>(k));
        ASSERT_FALSE(b.Name().empty()) << "key " << k;
        EXPECT_EQ(InputBinding::Parse(b.Name()), b) << b.Name();
    }
    for (int m = 0; m < 3; ++m) EXPECT_EQ(InputBinding::Parse(InputBinding::Mouse(m).Name()), InputBinding::Mouse(m));
}

// Parsing is exact: case matters, so "W" is known and "w" is not, and near misses give nullopt
// instead of a guess.
TEST(InputBinding, NamesAreTheOnesPlayersSeeAndOthersAreRefused) {
    const struct {
        const char* name;
        std::optional<InputBinding> binding;
    } cases[] = {
        {"W", InputBinding::Key(KeyCode::W)},
        {"7", InputBinding::Key(KeyCode::Alpha7)},
        {"Space", InputBinding::Key(KeyCode::Space)},
        {"Left Shift", InputBinding::Key(KeyCode::LeftShift)},
        {"Up Arrow", InputBinding::Key(KeyCode::UpArrow)},
        {"F10", InputBinding::Key(KeyCode::F10)},
        {"Mouse Middle", InputBinding::Mouse(2)},
        {"w", std::nullopt},
        {"Spacebar", std::nullopt},
        {"F13", std::nullopt},
        {"", std::nullopt},
        {"Mouse 4", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(InputBinding::Parse(c.name), c.binding) << c.name;
}

TEST(InputBindingsTable, BindingATakenKeySwapsSoNoTwoActionsShareOne) {
    InputBindings b;
    const int jump = InputBindings::Find("Jump");
    const int forward = InputBindings::Find("Forward");
    // Bind returns the index of the action that lost the key. Jump held Space and Forward held W,
    // so they trade and neither is left unbound.
    EXPECT_EQ(b.Bind(jump, InputBinding::Key(KeyCode::W)), forward);
    EXPECT_EQ(b.Get("Jump"), InputBinding::Key(KeyCode::W));
    EXPECT_EQ(b.Get("Forward"), InputBinding::Key(KeyCode::Space)) << "forward takes jump's old key";
    // J was free, so nobody is displaced and the result is -1. A refused binding returns -1 too,
    // so the result alone does not tell success from refusal.
    EXPECT_EQ(b.Bind(jump, InputBinding::Key(KeyCode::J)), -1);
    EXPECT_FALSE(b.IsDefault());
    EXPECT_EQ(b.Bind(jump, InputBinding{}), -1) << "unbound is refused";
    EXPECT_EQ(b.Get("Jump"), InputBinding::Key(KeyCode::J));
    b.ResetToDefaults();
    EXPECT_TRUE(b.IsDefault());
    EXPECT_EQ(InputBindings::Find("Nope"), -1);
    EXPECT_EQ(b.Get("Nope"), InputBinding{});
}

// SetAll takes the full array or nothing, which keeps the rule that every action has a binding of
// its own.
TEST(InputBindingsTable, ASetWithASharedOrMissingBindingIsRefusedWhole) {
    InputBindings b;
    std::array<InputBinding, InputBindings::kActionCount> set{};
    // Relies on the function keys being consecutive in the enum: index 0 gets F1 and index 5 gets
    // F6.
    for (size_t i = 0; i < set.size(); ++i) set[i] = InputBinding::Key(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(i)));
    EXPECT_TRUE(b.SetAll(set));
    EXPECT_EQ(b.Get(0), InputBinding::Key(KeyCode::F1));
    auto shared = set;
    // Action 5 now repeats action 2's F3, which is enough to refuse the whole set.
    shared[5] = shared[2];
    EXPECT_FALSE(b.SetAll(shared));
    auto missing = set;
    missing[3] = InputBinding{};
    EXPECT_FALSE(b.SetAll(missing));
    EXPECT_EQ(b.Get(5), InputBinding::Key(KeyCode::F6)) << "unchanged";
}

// Bindings and scripted input are reached through static calls, so they are reset before and after
// each test to keep a rebind from leaking into the next one. The input service is added before the
// scene loads.
class ReboundInputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ScriptedInput::Reset();
        Input::bindings().ResetToDefaults();
        engine().AddService<InputService>();
        LoadEmpty();
    }
    void TearDown() override {
        ScriptedInput::Reset();
        Input::bindings().ResetToDefaults();
        EngineFixture::TearDown();
    }
    // Goes through Bind, so rebinding to a key in use would also change the action that held it.
    static void Rebind(const char* action, InputBinding b) { Input::bindings().Bind(InputBindings::Find(action), b); }
};

TEST_F(ReboundInputTest, AReboundKeyDrivesItsButtonAndTheOldKeyNoLonger) {
    Rebind("Jump", InputBinding::Key(KeyCode::J));
    // Space was Jump's default key and stays held for the whole test, so the later edges can come
    // only from J.
    ScriptedInput::Press(KeyCode::Space);
    Step();
    EXPECT_FALSE(Input::GetButton("Jump"));
    ScriptedInput::Press(KeyCode::J);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    ScriptedInput::Release(KeyCode::J);
    Step();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST_F(ReboundInputTest, WalkingAxesAndMouseActionsFollowTheirBindings) {
    Rebind("Forward", InputBinding::Key(KeyCode::I));
    Rebind("Left", InputBinding::Key(KeyCode::J));
    Rebind("Fire", InputBinding::Key(KeyCode::LeftControl));
    Rebind("Scoreboard", InputBinding::Mouse(2));
    ScriptedInput::Press(KeyCode::I);
    ScriptedInput::Press(KeyCode::J);
    ScriptedInput::Press(KeyCode::W);
    ScriptedInput::Press(KeyCode::LeftControl);
    ScriptedInput::PressMouse(2);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    // Left is the negative side of the axis, so its new key J gives -1.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_TRUE(Input::GetButton("Fire"));
    EXPECT_TRUE(Input::GetButtonDown("Scoreboard"));
    ScriptedInput::Release(KeyCode::I);
    ScriptedInput::Release(KeyCode::J);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f) << "W walks no more";
}

// Tests can script an action without knowing its key: the press shows up on the bound device, a
// key for Fire and a mouse button for Jump.
TEST_F(ReboundInputTest, ScriptedActionsPressWhateverTheActionIsBoundTo) {
    Rebind("Fire", InputBinding::Key(KeyCode::F));
    Rebind("Jump", InputBinding::Mouse(1));
    ScriptedInput::PressAction("Fire");
    ScriptedInput::PressAction("Jump");
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::F));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetButton("Fire"));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    ScriptedInput::ReleaseAction("Fire");
    Step();
    EXPECT_FALSE(Input::GetButton("Fire"));
}

}  // namespace
}  // namespace hf::testing
