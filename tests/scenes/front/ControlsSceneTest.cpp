// The controls screen: rebinding the desktop keys with a click and a key press.
#include <gtest/gtest.h>

#include "game/settings/ControlsMenu.h"

#include <cctype>
#include "platform/device/Screen.h"
#include "platform/input/InputBindings.h"
#include "platform/ui/Ui.h"
#include "scenes/front/ControlsScene.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {
namespace {

std::string Upper(std::string s) {
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Opens the controls screen with default keys for each test. The bindings are shared through
// Input, so they are reset before the scene loads, for the rows to show the defaults, and again
// afterwards, so that a rebind does not leak into another test.
class ControlsSceneTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Input::bindings().ResetToDefaults();
        engine().scenes().LoadNow(ControlsScene::kName);
        Step();
        menu = scene().FindObjectOfType<ControlsMenu>();
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        Input::bindings().ResetToDefaults();
        GameSceneFixture::TearDown();
    }
    Button& FindButton(const std::string& name) {
        for (Button* b : scene().FindObjectsOfType<Button>()) {
            if (b->name() == name) return *b;
        }
        ADD_FAILURE() << "no button " << name;
        static Button* none = nullptr;
        return *none;
    }
    // Rows stand in the same order as the actions, so the index from Find also picks the row. The
    // action must be a known name.
    const std::string& KeyShown(const char* action) { return menu->rows[static_cast<size_t>(InputBindings::Find(action))].key->text; }
    void ClickRow(const char* action) {
        // Calls the click handler directly, with no mouse press, so the screen cannot take the
        // click itself for the new binding.
        FindButton("Action " + std::string(action)).onClick.Invoke();
        Step();
    }
    // One step down and one step up, so that a later tap of the same key counts as a new press.
    void Tap(KeyCode key) {
        ScriptedInput::Press(key);
        Step();
        ScriptedInput::Release(key);
        Step();
    }

    ControlsMenu* menu = nullptr;
};

TEST_F(ControlsSceneTest, EveryActionIsListedWithItsNameAndKey) {
    ASSERT_EQ(menu->rows.size(), InputBindings::kActionCount);
    // A sample of the actions, with one bound to a mouse button. The size check above covers the
    // full list.
    const struct {
        const char* action;
        const char* label;
        const char* key;
    } rows[] = {{"Forward", "Walk forward", "W"}, {"Jump", "Jump", "Space"}, {"Fire", "Fire", "Mouse Left"},
                {"Switch", "Change gun", "Q"},    {"Ulti", "Ultimate", "R"},  {"Skill", "Toxic bag", "E"},  {"Leave", "Leave match", "P"}};
    for (const auto& r : rows) {
        EXPECT_EQ(KeyShown(r.action), r.key) << r.action;
        Button& row = FindButton("Action " + std::string(r.action));
        EXPECT_EQ(row.GetComponentInChildren<Text>()->text, r.label);
    }
    EXPECT_FALSE(Input::cursorLocked());
}

TEST_F(ControlsSceneTest, EveryRowHasItsOwnPlaceOnTheScreenAndTheTitleAndButtonsAreInCapitals) {
    std::vector<std::pair<std::string, Rect>> placed;
    for (const auto& action : InputBindings::Actions()) {
        const Rect r = FindButton("Action " + std::string(action.name)).GetComponent<RectTransform>()->GetScreenRect();
        EXPECT_GE(r.x, 0.0f) << action.name;
        EXPECT_GE(r.y, 0.0f) << action.name;
        EXPECT_LE(r.x + r.width, static_cast<float>(Screen::width())) << action.name;
        EXPECT_LE(r.y + r.height, static_cast<float>(Screen::height())) << action.name;
        // Each row is compared with the rows placed before it, so every pair is checked once. The
        // comparisons are strict, so rows that only share an edge do not overlap.
        for (const auto& [other, o] : placed) {
            const bool overlap = r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height && o.y < r.y + r.height;
            EXPECT_FALSE(overlap) << action.name << " covers " << other;
        }
        placed.emplace_back(std::string(action.name), r);
    }
    for (const char* name : {"Reset", "Back"}) {
        const Rect r = FindButton(name).GetComponent<RectTransform>()->GetScreenRect();
        for (const auto& [other, o] : placed) {
            EXPECT_FALSE(r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height && o.y < r.y + r.height)
                << name << " covers " << other;
        }
        const std::string label = FindButton(name).GetComponentInChildren<Text>()->text;
        // A label equal to its own upper-case form has no small letters left.
        EXPECT_EQ(label, Upper(label));
    }
    const Text* title = scene().Find("Canvas")->transform().Find("Title")->gameObject().GetComponent<Text>();
    EXPECT_EQ(title->text, "CONTROLS");
}

TEST_F(ControlsSceneTest, AClickThenAKeyBindsItStoresItAndTheKeyDrivesTheAction) {
    ClickRow("Jump");
    EXPECT_EQ(KeyShown("Jump"), "...");
    EXPECT_EQ(menu->hint->text, "Press a key for Jump (Esc to cancel)");
    Tap(KeyCode::K);
    // listening() gives the index of the row waiting for a key, or -1 when none is.
    EXPECT_EQ(menu->listening(), -1);
    EXPECT_EQ(KeyShown("Jump"), "K");
    EXPECT_EQ(PlayerPrefs::GetString("key_jump"), "K");
    // GetButtonDown is true only in the step where the key goes down. Tap has already released K,
    // so it is pressed again and read before its release.
    ScriptedInput::Press(KeyCode::K);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

TEST_F(ControlsSceneTest, ATakenKeySwapsTheTwoActions) {
    ClickRow("Jump");
    Tap(KeyCode::W);
    // Jump starts on Space and Forward on W. Giving W to Jump hands Space to Forward, so neither
    // action loses its key, and the second change is stored too.
    EXPECT_EQ(KeyShown("Jump"), "W");
    EXPECT_EQ(KeyShown("Forward"), "Space");
    EXPECT_EQ(PlayerPrefs::GetString("key_forward"), "Space");
}

TEST_F(ControlsSceneTest, EscapeGivesUpAndTheWindowKeysAreNotOffered) {
    ClickRow("Crouch");
    Tap(KeyCode::F12);
    Tap(KeyCode::F3);
    // Both function keys were ignored without ending the wait, so the row is still listening when
    // Escape arrives.
    EXPECT_EQ(menu->listening(), InputBindings::Find("Crouch"));
    Tap(KeyCode::Escape);
    EXPECT_EQ(menu->listening(), -1);
    EXPECT_EQ(KeyShown("Crouch"), "C");
    EXPECT_TRUE(Input::bindings().IsDefault());
}

TEST_F(ControlsSceneTest, AMouseButtonBindsAndTheClickItEndsInOpensNoRow) {
    ClickRow("Aim");
    ScriptedInput::PressMouse(0);
    Step();
    // The binding is made on the press, before the release. The left button belonged to Fire, so
    // Fire receives Aim's old right button.
    EXPECT_EQ(Input::bindings().Get("Aim"), InputBinding::Mouse(0));
    EXPECT_EQ(KeyShown("Fire"), "Mouse Right");
    ScriptedInput::ReleaseMouse(0);
    FindButton("Action Jump").onClick.Invoke();  // the release lands on a row
    Step();
    // The click that ends the binding press must be swallowed, or choosing a mouse button would at
    // once open whichever row lies under the pointer.
    EXPECT_EQ(menu->listening(), -1);
    ClickRow("Jump");
    EXPECT_EQ(menu->listening(), InputBindings::Find("Jump")) << "the next click works again";
}

TEST_F(ControlsSceneTest, ResetPutsTheDefaultsBackAndBackGoesToTheMenu) {
    ClickRow("Jump");
    Tap(KeyCode::J);
    // Makes sure there is a change to undo, otherwise the reset would prove nothing.
    ASSERT_FALSE(Input::bindings().IsDefault());
    FindButton("Reset").onClick.Invoke();
    Step();
    EXPECT_TRUE(Input::bindings().IsDefault());
    EXPECT_EQ(KeyShown("Jump"), "Space");
    // The reset has to reach the stored keys as well, or the old binding could come back when they
    // are next read.
    EXPECT_EQ(PlayerPrefs::GetString("key_jump"), "Space");
    FindButton("Back").onClick.Invoke();
    Step();
    EXPECT_EQ(scene().name(), "menu");
}

}  // namespace
}  // namespace hf::testing
