// The mode screen: the chosen mode, the random button, the locked mode.
#include "game/frontend/GameSelector.h"

#include <gtest/gtest.h>

#include <set>

#include "game/frontend/GameLoader.h"
#include "game/frontend/ModeButton.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/progression/PrefKeys.h"
#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/GameContent.h"
#include "game/frontend/FrontEndFixture.h"

namespace hf::testing {
namespace {

// Opens the mode screen through the menu as a player would and compares the places a choice shows
// up in: the selector's index, the stored game_mode and the button's selected flag and frame.
// Buttons 0 to 5 stand for modes, with 4 locked, and 6 is the random button. A test that needs its
// own stored value writes the defaults first and its value after them, before OpenModes loads the
// menu.
class GameSelectorTest : public FrontEndFixture {
protected:
    // The selector starts when its screen first shows.
    GameSelector& OpenModes() {
        // Fills an empty store. Values a test has put on top of the defaults survive this second
        // call, as the test with the stored mode 42 relies on.
        FirstLaunchGuard::WriteDefaultsIfFresh();
        engine().scenes().LoadNow("menu");
        Step(2);
        Click("Play");
        // The screens are animator states, so a third of a second is given for the change to the
        // mode screen.
        Step(20);
        return *scene().FindObjectOfType<GameSelector>(true);
    }
    ModeButton& ButtonOf(int index) {
        return *scene().Find("Canvas")->transform().Find("Modes/ModeGrid/Mode " + std::to_string(index))->gameObject().GetComponent<ModeButton>();
    }
};

// Needs no scene, because the draw is static and depends on the random state alone. Five hundred
// seeds leave ample room for each of the five allowed modes to turn up, and the final set
// comparison fails if one is missing.
TEST(GameSelectorDrawTest, TheRandomModeOverManySeedsIsNeverFourAndReachesEveryOtherMode) {
    std::set<int> drawn;
    for (uint64_t seed = 0; seed < 500; ++seed) {
        Random::InitState(seed);
        const int mode = GameSelector::DrawRandomMode();
        ASSERT_NE(mode, 4) << "seed " << seed;
        ASSERT_TRUE(mode >= 0 && mode <= 5) << mode;
        drawn.insert(mode);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 5}));
}

TEST_F(GameSelectorTest, AFreshInstallHasModeZeroSelectedAndHighlighted) {
    GameSelector& selector = OpenModes();
    EXPECT_EQ(selector.index, 0);
    EXPECT_TRUE(ButtonOf(0).selected);
    EXPECT_EQ(ButtonOf(0).frame->sprite, ButtonOf(0).selected_sprite);
    EXPECT_EQ(ButtonOf(1).frame->sprite, ButtonOf(1).normal_sprite);
    EXPECT_EQ(TextOf("Header"), GameContent::modes().modes[0].name);
    EXPECT_EQ(TextOf("Description"), GameContent::modes().modes[0].description);
}

TEST_F(GameSelectorTest, ClickingAModeSelectsItStoresItAndShowsItsTexts) {
    FirstLaunchGuard::WriteDefaultsIfFresh();
    // Set after the defaults, so that the first-launch xp does not take its place.
    PlayerPrefs::SetInt(prefs::xp, 100000);  // every map open
    GameSelector& selector = OpenModes();
    Click("Mode 2");
    EXPECT_EQ(selector.index, 2);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::game_mode), 2);
    EXPECT_TRUE(ButtonOf(2).selected);
    EXPECT_FALSE(ButtonOf(0).selected);
    EXPECT_EQ(TextOf("ModeName"), GameContent::modes().modes[2].name);
    EXPECT_EQ(TextOf("Map"), GameContent::modes().modes[2].map);
}

TEST_F(GameSelectorTest, TheLockedModeShowsComingSoonAndCannotBeChosenByClicking) {
    OpenModes();
    ModeButton& locked = ButtonOf(4);
    EXPECT_TRUE(locked.locked);
    EXPECT_EQ(scene().Find("Canvas")->transform().Find("Modes/ModeGrid/Mode 4/Locked/Text")->gameObject().GetComponent<Text>()->text,
              "COMING SOON");
    Click("Mode 4");
    // Still the default 0: the click on the locked button stored nothing.
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::game_mode), 0);
    // Selected from code, it still stores its index and keeps its frame.
    const SpriteRef frame = locked.frame->sprite;
    locked.Select_();
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::game_mode), 4);
    EXPECT_EQ(locked.frame->sprite, frame);
}

TEST_F(GameSelectorTest, TheRandomButtonStoresSixAndTheSearchHandsADrawnModesSceneToTheLoader) {
    GameSelector& selector = OpenModes();
    Click("Mode 6");
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::game_mode), 6);
    // Replaces the index in memory with a drawn mode and passes it to the loader, while the store
    // is left at 6.
    selector.StartLookingMatch();
    // An ASSERT, because the index is used below to look up a mode, and 6 is a button and not a
    // drawn mode.
    ASSERT_NE(selector.index, 6);
    EXPECT_NE(selector.index, 4);
    EXPECT_EQ(selector.loader->mode_index, selector.index);
    EXPECT_EQ(selector.loader->gameScene, GameContent::modes().modes[static_cast<size_t>(selector.index)].scene);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::game_mode), 6) << "the store keeps the random button";

    // This loads the menu anew, so the selector reference from above is not used after it.
    EXPECT_EQ(OpenModes().index, 6) << "the next visit shows the random button";
    EXPECT_TRUE(ButtonOf(6).selected);
}

TEST_F(GameSelectorTest, AStoredModeWithoutAButtonIsLoggedAndModeZeroChosen) {
    FirstLaunchGuard::WriteDefaultsIfFresh();
    PlayerPrefs::SetInt(prefs::game_mode, 42);
    // Taken before the screen opens. Comparing with it ignores earlier errors and demands exactly
    // one for the unknown mode.
    const int errors = Log::ErrorCount();
    EXPECT_EQ(OpenModes().index, 0);
    EXPECT_TRUE(ButtonOf(0).selected);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
}

}  // namespace
}  // namespace hf::testing
