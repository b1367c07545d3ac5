/*
 * Checks how a manager turns a game mode and an asked count into a roster of bots: the split into
 * sides, the spawn points, the target lists, the stats and names, and the errors logged when
 * something is lacking. A test builds the scene with Arena, changes manager fields where needed,
 * then calls SpawnMode, because spawning reads those fields. SpawnMode takes its flags in the
 * order team deathmatch, train, demolition, deathmatch, followed by the count. Spawning removes
 * points from the manager's lists, so some tests also check what is left there. The last tests
 * cover skins and moving bots that already exist.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/bots/BotFixture.h"
#include "game/bots/BotManager.h"
#include "game/bots/BotSkins.h"

namespace hf::testing {
namespace {

using EnemyManagerTest = BotFixture;

// Adds the team flags as 0 or 1. Blue is read from its own flag and not as "not red", so a bot
// with neither flag counts on no side.
int CountSide(const EnemyManager& m, bool red) {
    int n = 0;
    for (const Enemy* e : m.enemies) n += red ? e->red_team : e->blue_team;
    return n;
}

// The blue count leaves out the player, who fills the remaining blue place. Red is (asked + 1) / 2
// rounded down and blue is one less: 4 asked gives 2 red and 1 blue, so three bots are spawned.
struct TeamCase {
    int asked;
    int red;
    int blue;
};

class TeamSizes : public BotFixture, public ::testing::WithParamInterface<TeamCase> {};

TEST_P(TeamSizes, TeamDeathmatchSplitsTheAskedCountSoTheBlueSideWithThePlayerMatchesRed) {
    const TeamCase c = GetParam();
    Arena();
    SpawnMode(true, false, false, false, c.asked);
    EXPECT_EQ(CountSide(*manager, true), c.red);
    EXPECT_EQ(CountSide(*manager, false), c.blue);
    // This has to stop the test on failure, because the loop below derives each bot's expected
    // side from its index in a roster of exactly this size.
    ASSERT_EQ(manager->enemies.size(), static_cast<size_t>(c.red + c.blue));
    EXPECT_EQ(manager->redEnemies.size(), static_cast<size_t>(c.red));
    // One entry more than the blue bots, for the player. The assert also guards the front() call
    // that follows.
    ASSERT_EQ(manager->blueEnemies.size(), static_cast<size_t>(c.blue + 1));
    EXPECT_EQ(manager->blueEnemies.front().Get(), player) << "the player is the red bots' first target";
    // Red bots first in the roster, then the blue ones.
    for (size_t i = 0; i < manager->enemies.size(); ++i) {
        EXPECT_EQ(manager->enemies[i]->red_team, i < static_cast<size_t>(c.red)) << i;
    }
}

// Each even count gives the same split as the odd count before it, because both sides including
// the player must be equal.
INSTANTIATE_TEST_SUITE_P(OneToTen, TeamSizes,
                         ::testing::Values(TeamCase{1, 1, 0}, TeamCase{2, 1, 0}, TeamCase{3, 2, 1}, TeamCase{4, 2, 1},
                                           TeamCase{5, 3, 2}, TeamCase{6, 3, 2}, TeamCase{7, 4, 3}, TeamCase{8, 4, 3},
                                           TeamCase{9, 5, 4}, TeamCase{10, 5, 4}));

TEST_F(EnemyManagerTest, TrainModeAlwaysSpawnsFourRedAndThreeBlueBots) {
    Arena();
    // The asked count of 2 has no effect here: train mode sets its own 4 + 3 bots.
    SpawnMode(false, true, false, false, 2);
    EXPECT_EQ(manager->botCount, 7);
    EXPECT_TRUE(manager->enableTeams);
    EXPECT_EQ(CountSide(*manager, true), 4);
    EXPECT_EQ(CountSide(*manager, false), 3);
}

TEST_F(EnemyManagerTest, TeamBotsStandOnDistinctPointsOfTheirOwnSide) {
    Arena();
    // Ten asked means 5 red and 4 blue bots. With five points a side, that uses up the red list
    // and leaves one blue point.
    SpawnMode(true, false, false, false, 10);
    // Points differ in their x coordinate, so x alone identifies a point: red ones start at 100
    // and blue ones at 200.
    std::set<float> seen;
    for (const Enemy* e : manager->enemies) {
        const float x = e->transform().position().x;
        EXPECT_TRUE(seen.insert(x).second) << "two bots on one point";
        if (e->red_team) {
            EXPECT_TRUE(x >= 100.0f && x < 105.0f) << x;
        } else {
            EXPECT_TRUE(x >= 200.0f && x < 205.0f) << x;
        }
    }
    EXPECT_TRUE(manager->red_spawn.empty()) << "each draw removes its point";
    EXPECT_EQ(manager->blue_spawn.size(), 1u);
}

TEST_F(EnemyManagerTest, FreeForAllNeverUsesTheLastSpawnPointAndNeverSharesOne) {
    // The draw is random, so a single seed could miss the reserved point by luck. Forty seeds make
    // a wrong draw very likely to show.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Roster r;
        r.freePoints = 5;
        Arena(r);
        // Seeding comes after Arena and right before the spawn, so that nothing done while
        // building the scene can shift the sequence the spawn draws from.
        Random::InitState(seed);
        SpawnMode(false, false, false, true, 4);
        ASSERT_EQ(manager->enemies.size(), 4u);
        std::set<float> seen;
        for (const Enemy* e : manager->enemies) {
            const float x = e->transform().position().x;
            EXPECT_NE(x, 304.0f) << "seed " << seed;
            EXPECT_TRUE(seen.insert(x).second) << "seed " << seed;
        }
        // Four bots on five points leave exactly one, and it must be the last, at 304.
        ASSERT_EQ(manager->spawnPoints.size(), 1u);
        EXPECT_EQ(manager->spawnPoints.front()->position().x, 304.0f);
    }
}

// One-life bots drawn side by side killed one another within seconds of the start.
TEST_F(EnemyManagerTest, DemolitionBotsStartAsFarApartAsThePointsAllow) {
    // Counts the deathmatch rounds with neighbouring bots. It is the control that shows the wide
    // gap belongs to demolition and not to the layout of the points.
    int closeInDeathmatch = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        for (const bool demolition : {true, false}) {
            Roster r;
            r.freePoints = 5;  // 300..303 usable, 304 kept free
            Arena(r);
            Random::InitState(seed);
            SpawnMode(false, false, demolition, !demolition, 2);
            ASSERT_EQ(manager->enemies.size(), 2u);
            const float gap = std::abs(manager->enemies[0]->transform().position().x -
                                       manager->enemies[1]->transform().position().x);
            if (demolition) {
                // Wherever the first bot stands among 300..303, some free point is at least 2
                // away: from 301 the farthest is 303, from 300 it is 303 with a gap of 3.
                EXPECT_GE(gap, 2.0f) << "seed " << seed;
            } else {
                // Neighbouring points are 1 apart and the next distance is 2, so 1.5 separates the
                // two without relying on exact float values.
                closeInDeathmatch += gap < 1.5f;
            }
        }
    }
    // Three of the six possible pairs are neighbours, so a random draw that never hits one in 40
    // rounds is very unlikely.
    EXPECT_GT(closeInDeathmatch, 0) << "other modes draw at random";
}

TEST_F(EnemyManagerTest, FreeForAllTargetListHoldsThePlayerFirstThenEveryBotAsGreyRedTagged) {
    Arena();
    // Demolition stands in for the modes without teams: bots are grey but carry the "Red" tag, and
    // the red list serves as the one target list.
    SpawnMode(false, false, true, false, 4);
    EXPECT_FALSE(manager->enableTeams);
    ASSERT_EQ(manager->redEnemies.size(), 5u);
    EXPECT_EQ(manager->redEnemies.front().Get(), player);
    EXPECT_TRUE(manager->blueEnemies.empty());
    for (size_t i = 0; i < manager->enemies.size(); ++i) {
        const Enemy* e = manager->enemies[i];
        EXPECT_TRUE(e->grey);
        EXPECT_EQ(e->tag(), "Red");
        // The list holds the bot's parent object, not the Enemy component. The index is shifted by
        // one because the player takes entry 0.
        EXPECT_EQ(manager->redEnemies[i + 1].Get(), e->bot->parent.Get());
        EXPECT_EQ(e->bot->parent->tag(), "Red");
    }
    // Capturing starts after the spawn, so only messages from StartBots are checked.
    LogCapture log;
    manager->StartBots();
    EXPECT_FALSE(log.Contains("somethings off"));
    EXPECT_EQ(manager->enemies.front()->bot->targetTag, "Red");
    // Compares addresses: the bot looks at the manager's own list and not at a copy, so the list
    // must stay in place while bots use it.
    EXPECT_EQ(manager->enemies.front()->bot->enemies, &manager->redEnemies);
}

TEST_F(EnemyManagerTest, NoModeLogsTheErrorAndSpawnsNothing) {
    Arena();
    LogCapture log;
    SpawnMode(false, false, false, false, 6);
    EXPECT_EQ(log.Count("No Active Gamemodes!!", LogLevel::Error), 1);
    // With no mode chosen the asked count of 6 is dropped and -1 is left as the mark of a failed
    // setup.
    EXPECT_EQ(manager->botCount, -1);
    EXPECT_TRUE(manager->enemies.empty());
    EXPECT_TRUE(manager->redEnemies.empty());
    EXPECT_TRUE(manager->blueEnemies.empty());
}

// One shortage of points. The free count includes the last point, which is never used, so 3 free
// points offer 2 places.
struct ShortCase {
    bool tdm;
    int red, blue, free;
    int asked;
    size_t spawned;
    bool error;  // no point at all on a side that needs one
};

class TooFewPoints : public BotFixture, public ::testing::WithParamInterface<ShortCase> {};

// Positions of the spawned bots of one side (or every bot in free-for-all), in roster order.
std::vector<Vector3> Placed(const EnemyManager& m, bool tdm, bool red) {
    std::vector<Vector3> out;
    for (const Enemy* e : m.enemies) {
        // Without teams the red argument is ignored and each bot is taken.
        if (!tdm || e->red_team == red) out.push_back(e->transform().position());
    }
    return out;
}

// Bots past the number of points stand on the points drawn before, in the order they were drawn.
void ExpectReusedInTurn(const std::vector<Vector3>& placed, int points) {
    // With 2 points and 5 bots, bots 2, 3 and 4 must stand where bots 0, 1 and 0 stand. The check
    // on points keeps the remainder from dividing by zero when a side has none.
    for (size_t i = static_cast<size_t>(points); points > 0 && i < placed.size(); ++i) {
        EXPECT_EQ(placed[i], placed[i % static_cast<size_t>(points)]) << "bot " << i;
    }
}

TEST_P(TooFewPoints, MoreBotsThanPointsReuseThePointsInTurn) {
    const ShortCase c = GetParam();
    Roster r;
    r.redPoints = c.red;
    r.bluePoints = c.blue;
    r.freePoints = c.free;
    Arena(r);
    LogCapture log;
    SpawnMode(c.tdm, false, false, !c.tdm, c.asked);
    EXPECT_EQ(manager->enemies.size(), c.spawned);
    // The error is expected only when a side has no point at all. Reusing points is normal and
    // must not log it.
    EXPECT_EQ(log.Contains("more bots than spawn points", LogLevel::Error), c.error);
    if (c.tdm) {
        ExpectReusedInTurn(Placed(*manager, true, true), c.red);
        ExpectReusedInTurn(Placed(*manager, true, false), c.blue);
    } else {
        ExpectReusedInTurn(Placed(*manager, false, false), c.free - 1);
    }
}

// An empty side loses only its own bots: with no blue point the 5 red ones still spawn. A single
// free point is the reserved one, so that case spawns nobody.
INSTANTIATE_TEST_SUITE_P(Cases, TooFewPoints,
                         ::testing::Values(ShortCase{true, 2, 5, 0, 10, 5 + 4, false},
                                           ShortCase{true, 5, 1, 0, 10, 5 + 4, false},
                                           ShortCase{true, 5, 0, 0, 10, 5, true},
                                           ShortCase{false, 0, 0, 3, 4, 4, false},
                                           ShortCase{false, 0, 0, 1, 4, 0, true}));

TEST_F(EnemyManagerTest, LoadAppliesTheHeroRecordWithTheDifficultyScaling) {
    Arena();
    // Both records get the same values because the hero is drawn at random, and the expected
    // numbers must hold for either one. All of this has to be set before SpawnMode.
    manager->database[0]->damage = 12.0f;
    manager->database[0]->shootDelay = 0.4f;
    manager->database[0]->spread = 3.0f;
    manager->database[0]->bulletCount = 6.0f;
    manager->database[0]->reloadTime = 1.5f;
    manager->database[1]->damage = 12.0f;
    manager->database[1]->shootDelay = 0.4f;
    manager->database[1]->spread = 3.0f;
    manager->database[1]->bulletCount = 6.0f;
    manager->database[1]->reloadTime = 1.5f;
    manager->damageMultiplier = 1.5f;
    manager->delayMultiplier = 2.0f;
    manager->spreadMultiplier = 0.5f;
    manager->checkDelay = 0.25f;
    SpawnMode(true, false, false, false, 6);
    for (const Enemy* e : manager->enemies) {
        const BotBehaviour& b = *e->bot;
        EXPECT_EQ(e->database, manager->database[static_cast<size_t>(e->botIndex)]);
        // Health differs per hero, 100 for index 0 and 150 for index 1, which shows that the bot
        // read the record matching its index.
        EXPECT_FLOAT_EQ(e->maxHp, 100.0f + 50.0f * static_cast<float>(e->botIndex));
        EXPECT_FLOAT_EQ(e->hp, e->maxHp);
        // Damage is 12 * 1.5 = 18, the delay 0.4 * 2 = 0.8 and the spread 3 * 0.5 = 1.5. Bullet
        // count and reload time are taken over unscaled.
        EXPECT_FLOAT_EQ(e->damage, 18.0f);
        EXPECT_FLOAT_EQ(b.damage, 18.0f);
        EXPECT_FLOAT_EQ(b.shootDelay, 0.8f);
        EXPECT_FLOAT_EQ(b.spread, 1.5f);
        EXPECT_FLOAT_EQ(b.maxBullets, 6.0f);
        EXPECT_FLOAT_EQ(b.bulletCount, 6.0f);
        EXPECT_FLOAT_EQ(b.reloadTime, 1.5f);
        EXPECT_FLOAT_EQ(b.checkDelay, 0.25f);
        EXPECT_EQ(b.mapPoints, points);
        EXPECT_EQ(b.heroIndex, e->botIndex);
        EXPECT_TRUE(b.tdm);
        EXPECT_FALSE(b.bulletGrey);
        EXPECT_FALSE(e->id.empty());
        EXPECT_EQ(b.name, e->id);
    }
}

TEST_F(EnemyManagerTest, NamesJoinThePoolOfTheirSideAndAMatchListsOnlyItsOwnBots) {
    // The pools are static and outlive a match, so they are filled here with leftovers that must
    // be gone after the spawn.
    IdPool::red_pool = {"Stale"};
    IdPool::blue_pool = {"Old"};
    Arena();
    SpawnMode(true, false, false, false, 6);
    std::vector<std::string> red, blue;
    for (const Enemy* e : manager->enemies) (e->red_team ? red : blue).push_back(e->id);
    // Comparing whole lists also checks the order: names join a pool in roster order.
    EXPECT_EQ(IdPool::red_pool, red);
    EXPECT_EQ(IdPool::blue_pool, blue);
}

TEST_F(EnemyManagerTest, AFreeForAllBotsNameGoesToTheBluePool) {
    Arena();
    SpawnMode(false, false, false, true, 3);
    EXPECT_TRUE(IdPool::red_pool.empty());
    // These bots are tagged "Red", yet their names go to the blue pool, so the tag does not tell
    // which pool holds a name.
    EXPECT_EQ(IdPool::blue_pool.size(), 3u);
}

TEST_F(EnemyManagerTest, AMissingStatRecordIsReportedAndTheBotStillLoads) {
    Roster r;
    r.heroes = 1;
    Arena(r);
    // Emptied after Arena has filled it, so the bot's hero index finds no record while its
    // template still exists.
    manager->database.clear();
    LogCapture log;
    SpawnMode(true, false, false, false, 1);
    ASSERT_EQ(manager->enemies.size(), 1u);
    EXPECT_TRUE(log.Contains("no stat record", LogLevel::Error));
    EXPECT_GT(manager->enemies.front()->maxHp, 0.0f);
}

TEST_F(EnemyManagerTest, FreezeActsOnDeadBotsTooAndDestroyDeactivatesEveryBot) {
    Arena();
    SpawnMode(true, false, false, false, 4);
    manager->StartBots();
    // Taken before the freeze, so the loop below meets one dead bot among living ones.
    Enemy& dead = *manager->enemies.front();
    dead.Eliminate();
    manager->FreezeEnemies();
    for (const Enemy* e : manager->enemies) {
        EXPECT_TRUE(e->bot->freeze);
        EXPECT_FALSE(e->bot->active);
    }
    manager->DestroyAllEnemies();
    // The manager's pointers are still read here: the objects are deactivated, not freed, at this
    // point.
    for (const Enemy* e : manager->enemies) EXPECT_FALSE(e->gameObject().activeSelf());
}

}  // namespace
}  // namespace hf::testing

namespace hf::testing {
namespace {

TEST_F(EnemyManagerTest, ATemplateWithoutATunnelIsReportedAndSpawnsNoBot) {
    Roster r;
    r.heroes = 0;
    Arena(r);
    // The builder adds nothing to the object, and with no heroes in the roster this is the
    // template the spawn is left with.
    manager->botTemplates.push_back(Prefab{"broken", [](GameObject&) {}});
    LogCapture log;
    SpawnMode(true, false, false, false, 3);
    EXPECT_TRUE(manager->enemies.empty());
    EXPECT_TRUE(log.Contains("has no EnemyTunnel", LogLevel::Error));
}

TEST_F(EnemyManagerTest, BotSkinsShowOnlyTheChosenVariantAndOnlyWhenActive) {
    LoadEmpty();
    auto& skins = scene().CreateGameObject("Skins").AddComponent<BotSkins>();
    for (int i = 0; i < 3; ++i) {
        skins.heads.push_back(&scene().CreateGameObject("Head"));
        skins.bodies.push_back(&scene().CreateGameObject("Body"));
    }
    skins.SetSkin(1);
    EXPECT_EQ(skins.current_index, 0) << "inactive skins ignore the call";
    // The ignored call must also leave the objects alone, so the first head is still shown.
    EXPECT_TRUE(skins.heads[0]->activeSelf());
    skins.active = true;
    skins.SetSkin(2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(skins.heads[static_cast<size_t>(i)]->activeSelf(), i == 2);
        EXPECT_EQ(skins.bodies[static_cast<size_t>(i)]->activeSelf(), i == 2);
    }
    LogCapture log;
    // Valid variants are 0..2. An index past the end is logged and the earlier choice of 2 stays.
    skins.SetSkin(3);
    EXPECT_TRUE(log.Contains("no skin variant", LogLevel::Error));
    EXPECT_EQ(skins.current_index, 2);
}

TEST_F(EnemyManagerTest, BotManagerMovesEachExistingBotToItsOwnPoint) {
    Arena();
    SpawnMode(true, false, false, false, 4);  // three bots
    auto& mover = scene().CreateGameObject("Mover").AddComponent<BotManager>();
    // Only the pointers are copied: the mover works on the manager's bots and creates none itself.
    mover.enemies = manager->enemies;
    AddPoints(scene(), mover.spawnPoints, 5, 500.0f);
    mover.GenerateGame(false);
    std::set<float> seen;
    for (const Enemy* e : manager->enemies) {
        const float x = e->bot->parent->transform().position().x;
        EXPECT_TRUE(x >= 500.0f && x < 505.0f) << x;
        EXPECT_TRUE(seen.insert(x).second);
    }
    // Three bots took three of the five points.
    EXPECT_EQ(mover.spawnPoints.size(), 2u);
    LogCapture log;
    // Three more calls with only two points left must run the list dry and log the error.
    mover.SpawnEnemies(0);
    mover.SpawnEnemies(0);
    mover.SpawnEnemies(0);
    EXPECT_TRUE(log.Contains("more bots than spawn points", LogLevel::Error));
}

}  // namespace
}  // namespace hf::testing
