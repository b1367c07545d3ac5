// The lobby scene's simulated search.
#include "game/frontend/Lobby.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/frontend/GameLoader.h"
#include "game/frontend/GameSelector.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/progression/PrefKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "scenes/GameContent.h"
#include "scenes/front/LobbyScene.h"
#include "game/frontend/FrontEndFixture.h"

namespace hf::testing {
namespace {

// Runs the lobby's simulated search and checks its counter, its pace, its backdrop, its start
// panel and the match scene it ends in. StartLobby seeds the random generator right before the
// load, so joining times and draws repeat for a given seed. The mode is taken from PlayerPrefs and
// has to be stored before the lobby starts. The returned lobby lives only as long as its scene, so
// loops that step towards the match look at the scene name before they read it again.
class LobbyTest : public FrontEndFixture {
protected:
    Lobby& StartLobby(uint64_t seed) {
        FirstLaunchGuard::WriteDefaultsIfFresh();
        Random::InitState(seed);
        engine().scenes().LoadNow(LobbyScene::kName);
        // After this one frame the lobby already counts one player, which is where the tests start
        // counting.
        Step();
        return *scene().FindObjectOfType<Lobby>();
    }
};

TEST_F(LobbyTest, TheCounterShowsOneOfTenToTenOfTenAndTheFillReachesOne) {
    Lobby& lobby = StartLobby(7);
    std::vector<std::string> shown{lobby.counter->text};
    // Nine joins of at most half a second take 270 frames, so 360 leave room without letting a
    // stuck search run forever.
    for (int frame = 0; frame < 6 * 60 && scene().name() == LobbyScene::kName; ++frame) {
        // Only changes are recorded, so a skipped number or a step backwards would show up in the
        // list.
        if (lobby.counter->text != shown.back()) shown.push_back(lobby.counter->text);
        // Looked at before the next step, while the full lobby is still on screen.
        if (lobby.finded == Lobby::kPlayers) {
            EXPECT_FLOAT_EQ(lobby.fill->fillAmount, 1.0f);
            EXPECT_TRUE(lobby.anim->GetBool("finded"));
            break;
        }
        Step();
    }
    const std::vector<std::string> expected{"1/10", "2/10", "3/10", "4/10", "5/10", "6/10", "7/10", "8/10", "9/10", "10/10"};
    EXPECT_EQ(shown, expected);
}

TEST_F(LobbyTest, EachPlayerComesAFifthToHalfASecondAfterTheLastAndTheMatchLoadsASecondAfterTheTenth) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        PlayerPrefs::SetInt(prefs::game_mode, 0);
        Lobby& lobby = StartLobby(seed);
        int last = 1;
        int lastFrame = 0;
        int fullFrame = -1;
        int frame = 1;
        // Frame 1 was already run by StartLobby, so the count starts there.
        for (; frame < 8 * 60 && scene().name() == LobbyScene::kName; ++frame) {
            Step();
            // The match has replaced the lobby here, so its fields must not be read any more.
            // Leaving the loop also keeps the frame number of the load for the checks below.
            if (scene().name() != LobbyScene::kName) break;
            if (lobby.finded != last) {
                EXPECT_EQ(lobby.finded, last + 1);
                // A fifth of a second is 12 frames and half a second is 30, with one frame of
                // slack at either end.
                EXPECT_GE(frame - lastFrame, 12 - 1);
                EXPECT_LE(frame - lastFrame, 30 + 1);
                last = lobby.finded;
                lastFrame = frame;
                if (last == Lobby::kPlayers) fullFrame = frame;
            }
        }
        ASSERT_GT(fullFrame, 0);
        EXPECT_EQ(scene().name(), "tdm");
        EXPECT_NEAR(frame - fullFrame, 60, 2) << "one second after the tenth";
        // Nine waits and the final second: 9 x 0.2 + 1 = 2.8 seconds at the quickest, 9 x 0.5 + 1
        // = 5.5 at the slowest.
        EXPECT_GE(frame, static_cast<int>(2.8f * 60) - 2);
        EXPECT_LE(frame, static_cast<int>(5.5f * 60) + 2);
    }
}

TEST_F(LobbyTest, ALobbyWithoutItsSimulatedSearchStaysEmptyAndNeverLoads) {
    FirstLaunchGuard::WriteDefaultsIfFresh();
    engine().scenes().LoadNow(LobbyScene::kName);
    // StartLobby is not used because it runs a frame; the search has to be switched off before the
    // first one.
    scene().FindObjectOfType<Lobby>()->fakeLobby = false;
    // Well beyond the 5.5 seconds that the slowest search takes to load its match.
    Step(8 * 60);
    EXPECT_EQ(scene().name(), LobbyScene::kName);
    EXPECT_EQ(scene().FindObjectOfType<Lobby>()->finded, 0);
}

TEST_F(LobbyTest, AFullLobbyLoadsTheChosenModeAndAModeWithoutItsSceneFallsBackToTheTeamDeathmatch) {
    // A bare scene is enough here, as only the name of the loaded scene is checked for mode 5.
    engine().scenes().Register("zone", [](Scene& s) { s.CreateGameObject("Zone"); });
    struct Case { int mode; const char* scene; };
    for (const Case c : {Case{5, "zone"}, Case{1, "demolition"}, Case{4, "tdm"}}) {
        SCOPED_TRACE(c.mode);
        FirstLaunchGuard::WriteDefaultsIfFresh();
        PlayerPrefs::SetInt(prefs::game_mode, c.mode);
        // A new capture for each pass, made before the lobby starts, so the warning must come from
        // this very pass.
        LogCapture log;
        StartLobby(3);
        EXPECT_GE(StepUntilScene(c.scene, 7 * 60), 0);
        if (std::string(c.scene) == "tdm") {
            EXPECT_TRUE(log.Contains("is not built yet", LogLevel::Warning));
        }
    }
}

TEST_F(LobbyTest, TheBackdropIsOneOfTheLobbysDrawnPlacesNeverItsLastSprite) {
    std::set<const Sprite*> shown;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Lobby& lobby = StartLobby(seed);
        ASSERT_GE(lobby.images.size(), 3u);
        const Sprite* drawn = lobby.backgroundImage->sprite.get();
        // The search stops one short of the end, so the last sprite counts as not found, just like
        // a sprite that is not in the list. The size check above keeps that end valid.
        const auto at = std::find_if(lobby.images.begin(), lobby.images.end() - 1,
                                     [&](const SpriteRef& s) { return s.get() == drawn; });
        ASSERT_NE(at, lobby.images.end() - 1) << "seed " << seed;
        // A place, not a plain field: sky bands, hills, a skyline, a floor and crates.
        EXPECT_GE(drawn->shapes().size(), 30u);
        shown.insert(drawn);
    }
    EXPECT_GE(shown.size(), 2u) << "the draw picks among the backdrops";
}

TEST_F(LobbyTest, TheStartPanelNamesTheMapOfTheModeThatIsPlayed) {
    const ModeCatalog& table = GameContent::modes();
    // Leaves out the last entry, the random button, which is handled further down.
    for (int mode = 0; mode < static_cast<int>(table.modes.size()) - 1; ++mode) {
        SCOPED_TRACE(mode);
        FirstLaunchGuard::WriteDefaultsIfFresh();
        PlayerPrefs::SetInt(prefs::game_mode, mode);
        StartLobby(5);
        EXPECT_EQ(TextOf("Mode"), table.modes[static_cast<size_t>(mode)].name);
        EXPECT_EQ(TextOf("Map"), table.modes[static_cast<size_t>(mode)].map);
    }
    // The random button: the panel names the drawn mode and its map, the one the lobby loads.
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        PlayerPrefs::SetInt(prefs::game_mode, GameSelector::kRandomIndex);
        Lobby& lobby = StartLobby(seed);
        const auto drawn = std::find_if(table.modes.begin(), table.modes.end(),
                                        [&](const auto& m) { return m.name == TextOf("Mode"); });
        // Must stop the test, since the entry is dereferenced on the next lines.
        ASSERT_NE(drawn, table.modes.end()) << TextOf("Mode");
        EXPECT_NE(drawn->name, table.modes.back().name) << "a mode is drawn, not the random button";
        EXPECT_EQ(TextOf("Map"), drawn->map);
        // Goes through the same fallback as the game, so a drawn mode whose scene is not available
        // is expected to give the fallback scene.
        EXPECT_EQ(lobby.sceneName, GameLoader::PlayableScene(drawn->scene, table.fallbackScene));
    }
}

}  // namespace
}  // namespace hf::testing
