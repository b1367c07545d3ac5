/*
 * Checks how the stored hero pick becomes the player's health and active hero data when a scene
 * starts, including picks that are not owned or have no data. The pick is written to an in-memory
 * store before the scene loads, and one Step later the results are read from the player, the
 * manager and its static globalHeroIndex. Expected health comes from the first column of the
 * database, indexed by hero.
 */
#include "game/player/PlayerHeroManager.h"

#include <gtest/gtest.h>

#include "game/player/Player.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/Roster.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class PlayerHeroManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::UseMemoryStore();
    }

    void StartWithStoredHero(int stored, bool debugMode = false) {
        PlayerPrefs::SetInt(prefs::hero, stored);
        Roster::GrantHero(stored);  // owned, when a roster is loaded in this process
        Load([this, debugMode](Scene& s) {
            GameObject& root = s.CreateGameObject("Player");
            player = &root.AddComponent<Player>();
            heroes = &root.AddComponent<PlayerHeroManager>();
            heroes->player = player;
            // Every row has a different first value, so max_hp alone tells which hero was used.
            heroes->database = {{150.0f, 100.0f, 10.0f}, {130.0f, 90.0f, 12.0f}, {180.0f, 110.0f, 9.0f}};
            heroes->debugMode = debugMode;
            // Differs from the stored picks used here and from the fallback 0, so a result of 1
            // can only be the scene's own choice.
            heroes->hero_index = 1;
        });
        Step();
    }

    Player* player = nullptr;
    PlayerHeroManager* heroes = nullptr;
};

TEST_F(PlayerHeroManagerTest, TheStoredHeroSetsTheHealthOfThePlayer) {
    StartWithStoredHero(2);
    EXPECT_EQ(PlayerHeroManager::globalHeroIndex, 2);
    EXPECT_FLOAT_EQ(player->max_hp, 180.0f);
    EXPECT_FLOAT_EQ(player->hp, 180.0f);
    EXPECT_FLOAT_EQ(heroes->activeData.usagePerSec, 9.0f);
}

// Builds its scene by hand because StartWithStoredHero grants the hero first, which would hide the
// unowned case.
TEST_F(PlayerHeroManagerTest, AStoredHeroThePlayerDoesNotOwnPlaysHeroZero) {
    std::string error;
    ASSERT_TRUE(Roster::LoadShared(HEROFRONT_CONTENT_DIR, error)) << error;
    PlayerPrefs::SetInt(prefs::hero, 2);
    // Ownership is kept under the hero's own key, so deleting it leaves a pick that is stored but
    // not owned.
    PlayerPrefs::DeleteKey(prefs::HeroKey(2));
    LogCapture log;
    Load([this](Scene& s) {
        GameObject& root = s.CreateGameObject("Player");
        player = &root.AddComponent<Player>();
        heroes = &root.AddComponent<PlayerHeroManager>();
        heroes->player = player;
        heroes->database = {{150.0f, 100.0f, 10.0f}, {130.0f, 90.0f, 12.0f}, {180.0f, 110.0f, 9.0f}};
    }, "unowned");
    Step();
    EXPECT_TRUE(log.Contains("Stored hero 2 is not owned, playing hero 0", LogLevel::Warning));
    EXPECT_EQ(PlayerHeroManager::globalHeroIndex, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::hero), 2) << "the stored pick is left as it is";
    Roster::GrantHero(2);
    StartWithStoredHero(2);
    EXPECT_EQ(PlayerHeroManager::globalHeroIndex, 2) << "once owned it plays";
}

// The pick of 2 is stored and owned, yet debug mode passes over it and hero 1 gives 130.
TEST_F(PlayerHeroManagerTest, DebugModeKeepsTheScenesHero) {
    StartWithStoredHero(2, true);
    EXPECT_EQ(PlayerHeroManager::globalHeroIndex, 1);
    EXPECT_FLOAT_EQ(player->max_hp, 130.0f);
}

TEST_F(PlayerHeroManagerTest, AStoredHeroWithoutDataFallsBackToTheFirstWithAnError) {
    // One past the last row, one below the first and one far outside, so both ends of the range
    // are covered.
    for (const int stored : {3, -1, 99}) {
        // Declared inside the loop, so a message from an earlier pick cannot satisfy the check for
        // this one.
        LogCapture log;
        StartWithStoredHero(stored);
        EXPECT_TRUE(log.Contains("Stored hero " + std::to_string(stored) + " has no hero data, using hero 0",
                                 LogLevel::Error));
        EXPECT_EQ(PlayerHeroManager::globalHeroIndex, 0);
        EXPECT_FLOAT_EQ(player->max_hp, 150.0f);
    }
}

}  // namespace
}  // namespace hf::testing
