/*
 * Checks how key bindings travel between the live input table and the text kept in PlayerPrefs.
 * Tests either bind keys and save them, or plant raw strings in the store, and then call Load and
 * look at the table that results. Both the table and the store are shared by the whole process, so
 * the fixture resets them before and after each test. The rule running through the tests is that
 * loading leaves each action with a binding of its own and does not rewrite bad stored text.
 */
#include "game/settings/KeyBindingPrefs.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/core/Log.h"
#include "platform/input/InputBindings.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf::testing {
namespace {

class KeyBindingPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::UseMemoryStore();
        Input::bindings().ResetToDefaults();
    }
    void TearDown() override {
        Input::bindings().ResetToDefaults();
        PlayerPrefs::UseMemoryStore();
    }
};

TEST_F(KeyBindingPrefsTest, EveryActionHasItsOwnLowerCaseKey) {
    EXPECT_EQ(KeyBindingPrefs::KeyOf(InputBindings::Find("Jump")), "key_jump");
    EXPECT_EQ(KeyBindingPrefs::KeyOf(InputBindings::Find("Scoreboard")), "key_scoreboard");
    EXPECT_EQ(KeyBindingPrefs::KeyOf(InputBindings::Find("Ulti")), "key_ulti");
}

TEST_F(KeyBindingPrefsTest, SavedBindingsLoadBackAndAnEmptyStoreMeansTheDefaults) {
    KeyBindingPrefs::Load();
    EXPECT_TRUE(Input::bindings().IsDefault());
    Input::bindings().Bind(InputBindings::Find("Jump"), InputBinding::Key(KeyCode::J));
    Input::bindings().Bind(InputBindings::Find("Fire"), InputBinding::Key(KeyCode::F));
    KeyBindingPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetString("key_jump"), "J");
    EXPECT_EQ(PlayerPrefs::GetString("key_fire"), "F");
    // Aim was not rebound here, so this shows that Save also writes actions still on their
    // default.
    EXPECT_EQ(PlayerPrefs::GetString("key_aim"), "Mouse Right");
    // Clears the live table first; otherwise J and F would still be bound and the load would prove
    // nothing.
    Input::bindings().ResetToDefaults();
    KeyBindingPrefs::Load();
    EXPECT_EQ(Input::bindings().Get("Jump"), InputBinding::Key(KeyCode::J));
    EXPECT_EQ(Input::bindings().Get("Fire"), InputBinding::Key(KeyCode::F));
    KeyBindingPrefs::ResetToDefaults();
    EXPECT_TRUE(Input::bindings().IsDefault());
    // The reset reaches the store as well as the live table, so a later load cannot bring J back.
    EXPECT_EQ(PlayerPrefs::GetString("key_jump"), "Space");
}

TEST_F(KeyBindingPrefsTest, BadStoredBindingsFallBackToTheDefaultWithAWarningAndStayStored) {
    const struct {
        const char* what;
        std::map<std::string, std::string> stored;
        std::map<std::string, InputBinding> expected;
        // The exact number of warnings the load gives. With Space stored for both Forward and Jump
        // it is two: Space is Jump's own default and stays with Jump, while Forward goes back to
        // W.
        int warnings;
    } cases[] = {
        {"an unknown key name", {{"key_jump", "Spacebar"}, {"key_crouch", "K"}},
         {{"Jump", InputBinding::Key(KeyCode::Space)}, {"Crouch", InputBinding::Key(KeyCode::K)}}, 1},
        {"a key stored for two actions: the later one takes its default",
         {{"key_forward", "Z"}, {"key_leave", "Z"}},
         {{"Forward", InputBinding::Key(KeyCode::Z)}, {"Leave", InputBinding::Key(KeyCode::P)}}, 1},
        {"a default taken by another stored action", {{"key_forward", "Space"}, {"key_jump", "Space"}},
         {{"Forward", InputBinding::Key(KeyCode::W)}, {"Jump", InputBinding::Key(KeyCode::Space)}}, 2},
        {"a mouse button", {{"key_crouch", "Mouse Middle"}}, {{"Crouch", InputBinding::Mouse(2)}}, 0},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty store and default bindings, so a key planted by one case
        // cannot collide with the next.
        PlayerPrefs::UseMemoryStore();
        Input::bindings().ResetToDefaults();
        for (const auto& [key, value] : c.stored) PlayerPrefs::SetString(key, value);
        LogCapture log;
        KeyBindingPrefs::Load();
        EXPECT_EQ(log.Count("", LogLevel::Warning), c.warnings) << c.what;
        for (const auto& [action, binding] : c.expected) EXPECT_EQ(Input::bindings().Get(action), binding) << c.what << ": " << action;
        for (const auto& [key, value] : c.stored) EXPECT_EQ(PlayerPrefs::GetString(key), value) << c.what << ": kept";
        // Looks up the owner of each action's binding and expects the same action back. If two
        // actions shared a key, the lookup could name only one of them and the other would fail
        // here.
        for (size_t i = 0; i < InputBindings::kActionCount; ++i) {
            EXPECT_EQ(Input::bindings().ActionBoundTo(Input::bindings().Get(static_cast<int>(i))), static_cast<int>(i))
                << c.what << ": no binding shared";
        }
    }
}

TEST_F(KeyBindingPrefsTest, TheWarningNamesTheStoredTextAndTheKeyUsedInstead) {
    PlayerPrefs::SetString("key_fire", "Laser");
    LogCapture log;
    KeyBindingPrefs::Load();
    EXPECT_TRUE(log.Contains("Unknown key 'Laser' stored under key_fire; using Mouse Left", LogLevel::Warning));
}

}  // namespace
}  // namespace hf::testing
