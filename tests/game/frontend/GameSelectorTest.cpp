// The mode screen: the chosen mode, the random button, the locked mode.
#include "game/frontend/GameSelector.h"

#include <gtest/gtest.h>

#include <set>

#include "game/frontend/GameLoader.h"
#include "game/frontend/ModeButton.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/progression/PrefKeys.h"
#include "platform/core/Random.h"
#include "platform/device/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/GameContent.h"
#include "game/frontend/FrontEndFixture.h"

namespace hf::testing {
namespace {

// Plays the mode screen as a player meets it and follows the chosen mode through the selector's
// index, the stored preference and the look of the tiles. OpenModes loads the menu and clicks
// Play, so a preference that a test wants in place must be stored before that call. The references
// it and ButtonOf return belong to the loaded scene and have to be fetched again after another
// OpenModes. The random draw is tested apart, without a scene, because it depends only on the
// seed.
class GameSelectorTest : public FrontEndFixture {
protected:
    // The selector starts when its screen first shows.
    GameSelector& OpenModes() {
        // Tests that write these defaults themselves and then change a key rely on this second
        // call leaving their change alone.
        FirstLaunchGuard::WriteDefaultsIfFresh();
        engine().scenes().LoadNow("menu");
        // Click only finds objects that are already active, so the menu gets two frames to come up
        // first.
        Step(2);
        Click("Play");
        // A third of a second for the change from the menu's own screen to the modes.
        Step(20);
        return *scene().FindObjectOfType<GameSelector>(true);
    }
    // Goes by path under the grid, so the random button is reached like a mode, as index 6.
    ModeButton& ButtonOf(int index) {
        return *scene().Find("Canvas")->transform().Find("Modes/ModeGrid/Mode " + std::to_string(index))->gameObject().GetComponent<ModeButton>();
    }
};

TEST(GameSelectorDrawTest, TheRandomModeOverManySeedsIsNeverFourAndReachesEveryOtherMode) {
    std::set<int> drawn;
    for (uint64_t seed = 0; seed < 500; ++seed) {
        // Seeding before each draw makes it repeatable, so a failure can be rerun from the seed in
        // its message alone.
        Random::InitState(seed);
        const int mode = GameSelector::DrawRandomMode();
        ASSERT_NE(mode, 4) << "seed " << seed;
        ASSERT_TRUE(mode >= 0 && mode <= 5) << mode;
        drawn.insert(mode);
    }
    // Equality of the sets is what proves the reach: a draw stuck on mode 0 would pass both checks
    // in the loop, but leave a set of one.
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 5}));
}

TEST_F(GameSelectorTest, AFreshInstallHasModeZeroSelectedAndHighlighted) {
    GameSelector& selector = OpenModes();
    EXPECT_EQ(selector.index, 0);
    EXPECT_TRUE(ButtonOf(0).selected);
    // Comparing with the button's own two sprites checks the highlight without naming any artwork.
    EXPECT_EQ(ButtonOf(0).frame->sprite, ButtonOf(0).selected_sprite);
    EXPECT_EQ(ButtonOf(1).frame->sprite, ButtonOf(1).normal_sprite);
    EXPECT_EQ(TextOf("Map"), GameContent::modes().modes[0].map);
    EXPECT_EQ(TextOf("Description"), GameContent::modes().modes[0].description);
}

TEST_F(GameSelectorTest, ClickingAModeSelectsItStoresItAndShowsItsTexts) {
    FirstLaunchGuard::WriteDefaultsIfFresh();
    PlayerPrefs::SetInt(prefs::xp, 100000);  // every map open
    GameSelector& selector = OpenModes();
    Click("Mode 2");
    EXPECT_EQ(selector.index, 2);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::game_mode), 2);
    EXPECT_TRUE(ButtonOf(2).selected);
    // Selection is exclusive, so choosing mode 2 must also release mode 0, which was selected when
    // the screen opened.
    EXPECT_FALSE(ButtonOf(0).selected);
    EXPECT_EQ(TextOf("Map"), GameContent::modes().modes[2].map);
    EXPECT_EQ(TextOf("Description"), GameContent::modes().modes[2].description);
}

TEST_F(GameSelectorTest, TheLockedModeShowsComingSoonAndCannotBeChosenByClicking) {
    OpenModes();
    ModeButton& locked = ButtonOf(4);
    EXPECT_TRUE(locked.locked);
    // TextOf keeps the last visible object of a name, so a full path is used to tie the line to
    // this tile.
    EXPECT_EQ(scene().Find("Canvas")->transform().Find("Modes/ModeGrid/Mode 4/Status")->gameObject().GetComponent<Text>()->text,
              "COMING SOON");
    Click("Mode 4");
    // Zero is what the first-launch defaults left in the store, so the click has written nothing.
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::game_mode), 0);
    // Selected from code, it still stores its index and keeps its frame.
    const SpriteRef frame = locked.frame->sprite;
    locked.Select_();
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::game_mode), 4);
    EXPECT_EQ(locked.frame->sprite, frame);
}

TEST_F(GameSelectorTest, TheModeGridIsOneEvenRowWithEachNameOnceAndEveryLockLineInsideItsTileBelowItsIcon) {
    struct Shape { int width, height; };
    // Three aspect ratios, about 1.78, 2.17 and 1.33 to one. The size is set before the menu
    // loads, so each pass lays the grid out anew.
    for (const Shape shape : {Shape{1280, 720}, Shape{2340, 1080}, Shape{1280, 960}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Screen::SetResolution(shape.width, shape.height, false);
        OpenModes();
        const ModeCatalog& table = GameContent::modes();
        Transform& grid = *scene().Find("Canvas")->transform().Find("Modes/ModeGrid");
        // Stops the test on a mismatch, because the loops below look up one tile per table entry
        // and use it unchecked.
        ASSERT_EQ(grid.children().size(), table.modes.size());
        std::vector<Rect> tiles;
        for (size_t i = 0; i < table.modes.size(); ++i) {
            tiles.push_back(grid.Find("Mode " + std::to_string(i))->gameObject().GetComponent<RectTransform>()->GetScreenRect());
        }
        const float step = tiles[1].x - tiles[0].x;
        for (size_t i = 0; i < tiles.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(tiles[i].width, tiles[0].width, 0.01f);
            EXPECT_NEAR(tiles[i].height, tiles[0].height, 0.01f);
            EXPECT_NEAR(tiles[i].y, tiles[0].y, 0.01f) << "one row";
            // Measured from the first tile and not from the neighbour, so small errors cannot add
            // up unseen: tile 6 must lie six steps from tile 0 within 0.05.
            EXPECT_NEAR(tiles[i].x - tiles[0].x, step * static_cast<float>(i), 0.05f) << "evenly spaced";
            EXPECT_GE(tiles[i].x, 0.0f);
            EXPECT_LE(tiles[i].x + tiles[i].width, static_cast<float>(shape.width)) << "on screen";
        }
        // The margin on the left must equal the one on the right: a row from 100 to 1180 on a 1280
        // screen leaves 100 on both sides.
        EXPECT_NEAR(tiles.front().x, shape.width - (tiles.back().x + tiles.back().width), 1.0f) << "centred";
        // Every mode's name shows once on the screen: on its tile.
        Transform& modes = *scene().Find("Canvas")->transform().Find("Modes");
        for (const ModeEntry& m : table.modes) {
            int shown = 0;
            // Counts over the whole screen and not just the tile, so a heading that repeated the
            // name of the chosen mode would make it two.
            for (Text* t : modes.gameObject().GetComponentsInChildren<Text>()) shown += t->text == m.name ? 1 : 0;
            EXPECT_EQ(shown, 1) << m.name;
        }
        // The lines that say why a tile cannot be played sit inside it, under its icon, on one line.
        for (size_t i = 0; i < table.modes.size(); ++i) {
            Transform& tile = *grid.Find("Mode " + std::to_string(i));
            const Rect icon = tile.Find("Icon")->gameObject().GetComponent<RectTransform>()->GetScreenRect();
            for (const char* name : {"UnlockText", "Status"}) {
                Transform* line = tile.Find(name);
                // Not every tile has both lines. The lookups after the loop make sure that this
                // skip does not pass over the two that must exist.
                if (!line) continue;
                SCOPED_TRACE(std::string(name) + " of mode " + std::to_string(i));
                const Text& text = *line->gameObject().GetComponent<Text>();
                const Rect r = text.rectTransform()->GetScreenRect();
                EXPECT_GE(r.x, tiles[i].x);
                EXPECT_LE(r.x + r.width, tiles[i].x + tiles[i].width);
                EXPECT_GE(r.y, tiles[i].y);
                EXPECT_LE(r.y + r.height, tiles[i].y + tiles[i].height);
                // Two spans overlap when each starts before the other ends. With an icon from 100
                // to 180, a line starting at 180 only touches it and passes, while one starting at
                // 179 fails.
                EXPECT_FALSE(r.y < icon.y + icon.height && icon.y < r.y + r.height) << "clear of the icon";
                EXPECT_LE(text.preferredWidth(), text.rectTransform()->rect().width) << "one line: " << text.text;
            }
        }
        EXPECT_NE(grid.Find("Mode 1/UnlockText"), nullptr);
        EXPECT_NE(grid.Find("Mode 4/Status"), nullptr) << "the locked mode says so at its foot";
        EXPECT_EQ(grid.Find("Mode 4/Locked/Text"), nullptr) << "no text across the locked mode's icon";
    }
    // Leaves the usual size behind, not the 1280 by 960 of the last pass.
    Screen::SetResolution(1280, 720, false);
}

TEST_F(GameSelectorTest, TheRandomButtonStoresSixAndTheSearchHandsADrawnModesSceneToTheLoader) {
    GameSelector& selector = OpenModes();
    Click("Mode 6");
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::game_mode), 6);
    // Replaces the random index in memory with a drawn mode, while the stored preference stays at
    // 6.
    selector.StartLookingMatch();
    ASSERT_NE(selector.index, 6);
    EXPECT_NE(selector.index, 4);
    EXPECT_EQ(selector.loader->mode_index, selector.index);
    EXPECT_EQ(selector.loader->gameScene, GameContent::modes().modes[static_cast<size_t>(selector.index)].scene);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::game_mode), 6) << "the store keeps the random button";

    // This loads the menu again, so the selector reference from above must not be used from here
    // on.
    EXPECT_EQ(OpenModes().index, 6) << "the next visit shows the random button";
    EXPECT_TRUE(ButtonOf(6).selected);
}

TEST_F(GameSelectorTest, AStoredModeWithoutAButtonIsLoggedAndModeZeroChosen) {
    FirstLaunchGuard::WriteDefaultsIfFresh();
    PlayerPrefs::SetInt(prefs::game_mode, 42);
    // Taken before the screen opens, so the difference counts this visit alone. Exactly one is
    // expected, which also rules out an error repeated on every frame.
    const int errors = Log::ErrorCount();
    EXPECT_EQ(OpenModes().index, 0);
    EXPECT_TRUE(ButtonOf(0).selected);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
}

}  // namespace
}  // namespace hf::testing
