/*
 * Follows single bots through hits, regeneration, low health, team changes, death, scoring and
 * respawn. Most tests take a running bot from StartedBot, write its fields by hand, call GetHit,
 * UpdateHP, UpdateTeam or Eliminate, and move time on with Step. Timed rules are checked just
 * before and just after the moment they take effect. Scores, the camera flag and the payload count
 * are static, so tests set them to known values before the call that should change them. The last
 * tests add the deathmatch table and the payload, which must be handed to the manager before it
 * spawns.
 */
#include <gtest/gtest.h>

#include "game/bots/BotFixture.h"
#include "game/match/DeathMatchController.h"
#include "game/match/Train.h"
#include "game/player/CamTarget.h"
#include "game/progression/PrefKeys.h"

namespace hf::testing {
namespace {

// Shared base for the tests that need one running bot, and for the parameterised suites built on
// it.
class EnemyTest : public BotFixture {
protected:
    // One started red bot of a team deathmatch (with its single blue opponent's side empty).
    Enemy& StartedBot(bool tdm = true, bool train = false, bool demolition = false, bool deathmatch = false) {
        // The order matters: the scene comes first, then the bots, then their start, and one frame
        // passes before a test touches any field. Asking for 1 gives a single bot except in train
        // mode, which spawns seven, and the first of those is red.
        Arena();
        SpawnMode(tdm, train, demolition, deathmatch, 1);
        manager->StartBots();
        Step();
        return *manager->enemies.front();
    }
};

TEST_F(EnemyTest, RegenerationStartsSevenAndAHalfSecondsAfterTheLastHit) {
    Enemy& e = StartedBot();
    // Fixed by hand because the maximum depends on the hero drawn for the bot.
    e.maxHp = 100.0f;
    e.hp = 40.0f;
    e.GetHit();
    Step(Seconds(5.0f));
    e.GetHit();  // a second hit 5 s later restarts the delay
    // Now 12 s after the first hit but only 7 s after the second. Had the second hit not restarted
    // the delay, regeneration would already be running.
    Step(Seconds(7.0f));
    EXPECT_FALSE(e.regen);
    EXPECT_FLOAT_EQ(e.hp, 40.0f);
    Step(Seconds(1.0f));
    EXPECT_TRUE(e.regen);
    EXPECT_GT(e.hp, 40.0f);
    // The delay ended about 0.5 s ago, which gives roughly 3.75 health. The 0.6 s in the bound
    // leaves room for frame rounding.
    EXPECT_LT(e.hp, 40.0f + 7.5f * 0.6f);
    Step(Seconds(2.0f));
    // 2.5 s of regeneration adds 18.75, so health is near 58.75.
    EXPECT_NEAR(e.hp, 40.0f + 7.5f * 2.5f, 0.5f) << "7.5 health per second";
    // The missing 60 health takes 8 s in all, so this is long enough to reach the maximum, where
    // regeneration must switch itself off.
    Step(Seconds(10.0f));
    EXPECT_FLOAT_EQ(e.hp, e.maxHp);
    EXPECT_FALSE(e.regen);
}

TEST_F(EnemyTest, AHitAtOneHealthOrLessStartsNoRegeneration) {
    Enemy& e = StartedBot();
    // Exactly 1 is the edge: health has to be above it for a hit to start the delay.
    e.hp = 1.0f;
    e.GetHit();
    Step(Seconds(8.0f));
    EXPECT_FALSE(e.regen);
}

// The respawn would come at 5 s, before the 7.5 s regeneration delay ends, so without the freeze
// the bot would be alive again when the delay runs out.
TEST_F(EnemyTest, ADeadBotDoesNotStartRegeneratingWhenTheDelayEnds) {
    Enemy& e = StartedBot();
    e.hp = 50.0f;
    e.GetHit();
    e.Eliminate();
    manager->FreezeEnemies();  // keeps it dead past the respawn delay
    Step(Seconds(8.0f));
    EXPECT_FALSE(e.regen);
}

// Only the bot the death camera follows (it killed the hero) stops the camera when it falls.
TEST_F(EnemyTest, TheDeathCameraStopsFollowingTheBotItWatchedWhenThatBotIsEliminated) {
    for (const bool followed : {true, false}) {
        SCOPED_TRACE(followed ? "followed" : "not followed");
        Enemy& e = StartedBot();
        e.following = followed;
        // Set in each round, because the round before may have cleared it. The bot that was not
        // followed must leave it on.
        CamTarget::active = true;
        e.Eliminate();
        EXPECT_EQ(CamTarget::active, !followed);
        // The flag is static, so it is cleared to keep it from leaking into later tests.
        CamTarget::active = false;
    }
}

struct HpCase {
    float hp;
    bool low;
};

class LowHealth : public EnemyTest, public ::testing::WithParamInterface<HpCase> {};

TEST_P(LowHealth, BelowTwentyFiveHealthIsLowWhateverTheMaximum) {
    Enemy& e = StartedBot();
    // A large maximum tells a fixed limit from a share of it: 80 of 400 is only a fifth, yet it
    // must not count as low.
    e.maxHp = e.hpa = 400.0f;
    e.hp = GetParam().hp;
    e.UpdateHP();
    EXPECT_EQ(e.bot->low_hp, GetParam().low);
    e.hp = 300.0f;
    e.UpdateHP();
    EXPECT_FALSE(e.bot->low_hp) << "cleared once health is back";
    // The bar's width is health over maximum: 300 / 400 = 0.75.
    EXPECT_FLOAT_EQ(e.hpbar->transform().localScale().x, 0.75f);
    EXPECT_EQ(e.hpText->text, "300");
}

// 25 itself is not low and 24.9 is, so the comparison is strict.
INSTANTIATE_TEST_SUITE_P(Threshold, LowHealth,
                         ::testing::Values(HpCase{25.0f, false}, HpCase{24.9f, true}, HpCase{1.0f, true}, HpCase{80.0f, false}));

TEST_F(EnemyTest, EachRedrawInLowHealthGivesAnotherEvenChanceOfANewDestination) {
    Enemy& e = StartedBot();
    e.hp = 10.0f;
    constexpr int kTries = 2000;
    int moved = 0;
    for (int i = 0; i < kTries; ++i) {
        // Cleared before each redraw, so that the count shows what this one call decided and not
        // an earlier one.
        e.bot->moving = false;
        e.UpdateHP();
        moved += e.bot->moving;
    }
    // With 2000 tries the share of an even chance has a standard deviation of about 0.011, so 0.04
    // allows more than three of them.
    EXPECT_NEAR(static_cast<double>(moved) / kTries, 0.5, 0.04);
}

struct NameCase {
    std::string in;
    std::string out;
};

// Needs no scene, because LimitName is called without a bot.
class NameLimit : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameLimit, NamesOfNineOrMoreLettersAreCutToEight) { EXPECT_EQ(Enemy::LimitName(GetParam().in), GetParam().out); }

// Eight letters is the longest name that stays whole; nine is the first that loses one.
INSTANTIATE_TEST_SUITE_P(Lengths, NameLimit,
                         ::testing::Values(NameCase{"", ""}, NameCase{"Tomi", "Tomi"}, NameCase{"Abcdefgh", "Abcdefgh"},
                                           NameCase{"Abcdefghi", "Abcdefgh"}, NameCase{"Abcdefghijkl", "Abcdefgh"}));

TEST_F(EnemyTest, LabelsShowTheShortNameOnTheSidesLabel) {
    Arena();
    SpawnMode(true, false, false, false, 3);
    for (const Enemy* e : manager->enemies) {
        // A bot has two name labels and only its side's one is filled. The other holds a single
        // space, not an empty text.
        const WorldLabel& shown = e->blue_team ? *e->nameText : *e->red_nameText;
        const WorldLabel& blank = e->blue_team ? *e->red_nameText : *e->nameText;
        EXPECT_EQ(shown.text, Enemy::LimitName(e->id));
        EXPECT_EQ(blank.text, " ");
    }
}

// Grey bots share the "Red" tag, and a bot with no team gets "?". The bar turns blue for the
// player's own side only.
struct TeamTag {
    bool red, blue, grey;
    const char* tag;
    bool blueBar;
};

class Teams : public EnemyTest, public ::testing::WithParamInterface<TeamTag> {};

TEST_P(Teams, TheTeamSetsTheTagAndOnlyTeamMatesGetTheBlueBar) {
    const TeamTag c = GetParam();
    Enemy& e = StartedBot();
    // Read before the team changes, since the other teams must leave the bar's colour as it was.
    const Color before = e.healthBarColor->bar->color;
    e.UpdateTeam(c.red, c.blue, c.grey);
    EXPECT_EQ(e.tag(), c.tag);
    const Color expected = c.blueBar ? e.healthBarColor->blue : before;
    EXPECT_EQ(e.healthBarColor->bar->color.r, expected.r);
    EXPECT_EQ(e.healthBarColor->bar->color.b, expected.b);
}

INSTANTIATE_TEST_SUITE_P(Sides, Teams,
                         ::testing::Values(TeamTag{true, false, false, "Red", false}, TeamTag{false, true, false, "Blue", true},
                                           TeamTag{false, false, true, "Red", false}, TeamTag{false, false, false, "?", false}));

TEST_F(EnemyTest, HostileBotsAttractAimAssistWhileAliveAndTeamMatesNever) {
    Arena();
    SpawnMode(true, false, false, false, 3);
    manager->StartBots();
    for (Enemy* e : manager->enemies) {
        // The player is on the blue side, so red bots are the hostile ones. Three asked gives two
        // red bots and one blue, which covers both.
        EXPECT_EQ(e->assistor->enabled, e->red_team);
        EXPECT_EQ(e->assistor->col->enabled(), e->red_team);
        EXPECT_TRUE(e->boxCollider->enabled());
        EXPECT_TRUE(e->healthBar->activeSelf());
        EXPECT_TRUE(e->alive);
    }
    Enemy& red = *manager->enemies.front();
    // Death must switch off the aim assist, the collider and the health bar together, and set
    // health to zero.
    red.Eliminate();
    EXPECT_FALSE(red.assistor->enabled);
    EXPECT_FALSE(red.boxCollider->enabled());
    EXPECT_FALSE(red.healthBar->activeSelf());
    EXPECT_FLOAT_EQ(red.hp, 0.0f);
    EXPECT_TRUE(red.bot->dead);
}

// The expected values after one death. A red death scores for blue and the other way round, while
// demolition lowers the objective instead.
struct ScoreCase {
    bool tdm, demolition;
    bool red, blue, grey;
    int blueScore, redScore, objective;
};

class DeathScoring : public EnemyTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(DeathScoring, ADeathScoresForTheModeAndAlwaysAsksForACheck) {
    const ScoreCase c = GetParam();
    Enemy& e = StartedBot(c.tdm, false, c.demolition, false);
    // The bot spawned on the side its mode gave it, so the side under test is put in place before
    // it dies.
    e.UpdateTeam(c.red, c.blue, c.grey);
    // Starts at 10 so that the demolition case shows as 9, and the flag starts false so that only
    // the death can have raised it.
    GameController::objectiveScore = 10;
    GameController::updateScores = false;
    e.Eliminate();
    EXPECT_EQ(GameController::blueScore, c.blueScore);
    EXPECT_EQ(GameController::redScore, c.redScore);
    EXPECT_EQ(GameController::objectiveScore, c.objective);
    EXPECT_TRUE(GameController::updateScores);
}

// A grey bot dying in team deathmatch scores for nobody, but the check is still asked for.
INSTANTIATE_TEST_SUITE_P(Modes, DeathScoring,
                         ::testing::Values(ScoreCase{true, false, true, false, false, 1, 0, 10},
                                           ScoreCase{true, false, false, true, false, 0, 1, 10},
                                           ScoreCase{true, false, false, false, true, 0, 0, 10},
                                           ScoreCase{false, true, false, false, true, 0, 0, 9}));

struct RespawnCase {
    bool tdm, train, deathmatch;
    float wait;
};

class RespawnTimers : public EnemyTest, public ::testing::WithParamInterface<RespawnCase> {};

TEST_P(RespawnTimers, ABotReturnsAtItsSpawnPointWithFullHealthAfterTheModesDelay) {
    const RespawnCase c = GetParam();
    Enemy& e = StartedBot(c.tdm, c.train, false, c.deathmatch);
    const Vector3 spawn = e.spawnPos;
    // Moved away first, otherwise standing on the spawn point afterwards would prove nothing.
    e.bot->parent->transform().SetPosition({40.0f, 0.0f, 40.0f});
    e.hp = 10.0f;
    e.Eliminate();
    // Looks 0.2 s before the delay ends and then 0.2 s after it, so the respawn is pinned to that
    // window.
    Step(Seconds(c.wait - 0.2f));
    EXPECT_FALSE(e.alive);
    EXPECT_TRUE(e.bot->dead);
    Step(Seconds(0.4f));
    EXPECT_TRUE(e.alive);
    EXPECT_FALSE(e.bot->dead);
    EXPECT_TRUE(e.bot->active);
    // Health was 10 before death, so a full value can only come from the respawn.
    EXPECT_FLOAT_EQ(e.hp, e.maxHp);
    EXPECT_FLOAT_EQ(e.hpa, e.maxHp);
    EXPECT_EQ(e.bot->parent->transform().position(), spawn);
    EXPECT_TRUE(e.boxCollider->enabled());
    EXPECT_TRUE(e.assistor->enabled);
    EXPECT_TRUE(e.healthBar->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Modes, RespawnTimers,
                         ::testing::Values(RespawnCase{true, false, false, 5.0f}, RespawnCase{false, true, false, 5.0f},
                                           RespawnCase{false, false, true, 3.0f}));

// Demolition gives each bot one life: at 4.8 s the object is still there, and at 5.2 s its parent
// is inactive.
TEST_F(EnemyTest, ADemolitionBotIsRemovedFiveSecondsAfterDeathAndNeverReturns) {
    Enemy& e = StartedBot(false, false, true, false);
    e.Eliminate();
    Step(Seconds(4.8f));
    EXPECT_TRUE(e.bot->parent->activeSelf());
    Step(Seconds(0.4f));
    EXPECT_FALSE(e.bot->parent->activeSelf());
    e.bot->parent->SetActive(true);  // even if something revived the object, no timer is left
    Step(Seconds(10.0f));
    EXPECT_FALSE(e.alive);
}

TEST_F(EnemyTest, AFrozenBotStaysDeadWhenItsRespawnDelayEnds) {
    Enemy& e = StartedBot();
    e.Eliminate();
    manager->FreezeEnemies();
    // Past the 5 s team deathmatch delay, so the respawn timer has run out and the freeze alone
    // holds the bot back.
    Step(Seconds(6.0f));
    EXPECT_FALSE(e.alive);
    EXPECT_TRUE(e.bot->dead);
    EXPECT_TRUE(e.bot->freeze);
    EXPECT_FALSE(e.boxCollider->enabled());
}

TEST_F(EnemyTest, HealingZoneMayLiftHealthPastTheMaximumByOneFrame) {
    Enemy& e = StartedBot();
    // Healing tests against the maximum before it adds, so starting 0.1 below lets one frame's
    // share go over it.
    e.hp = e.maxHp - 0.1f;
    e.heal = true;
    Step();
    EXPECT_GT(e.hp, e.maxHp);
    // Healing gives 15 health per second, so the overshoot is limited to one frame's share less
    // the missing 0.1. The small extra absorbs float rounding.
    EXPECT_LE(e.hp, e.maxHp - 0.1f + 15.0f * static_cast<float>(kFrame) + 1e-4f);
    const float after = e.hp;
    // The zone flag is still set, so only the check against the maximum stops the healing.
    Step(Seconds(1.0f));
    EXPECT_FLOAT_EQ(e.hp, after) << "no healing once at the maximum";
}

TEST_F(EnemyTest, TheHealthLabelEasesTowardHealthInWholeNumbers) {
    Enemy& e = StartedBot();
    e.hp = 40.0f;
    e.UpdateHP();
    // UpdateHP writes the real health at once. On the next frame the label goes back to hpDisplay,
    // which is still easing down from above.
    EXPECT_EQ(e.hpText->text, "40");
    Step();
    EXPECT_GT(e.hpDisplay, 40.0f);
    // The cast cuts off the fraction, so 57.9 would be shown as 57.
    EXPECT_EQ(e.hpText->text, std::to_string(static_cast<int>(e.hpDisplay)));
    Step(Seconds(3.0f));
    EXPECT_NEAR(e.hpDisplay, 40.0f, 0.01f);
}

struct BloodCase {
    bool stored;
    int value;
    bool enabled;
};

class Blood : public EnemyTest, public ::testing::WithParamInterface<BloodCase> {};

TEST_P(Blood, BloodIsOnOnlyWhenTheStoredValueIsOne) {
    // Stored before the bot is created, because the bot has picked up the setting by the time
    // StartedBot returns.
    if (GetParam().stored) PlayerPrefs::SetInt(prefs::blood, GetParam().value);
    Enemy& e = StartedBot();
    EXPECT_EQ(e.bloodEnabled, GetParam().enabled);
}

// A missing key and a stored 2 both mean off, so the value must be compared with 1 and not just
// tested for being non-zero.
INSTANTIATE_TEST_SUITE_P(Values, Blood,
                         ::testing::Values(BloodCase{false, 0, false}, BloodCase{true, 1, true}, BloodCase{true, 2, false},
                                           BloodCase{true, 0, false}));

}  // namespace
}  // namespace hf::testing

namespace hf::testing {
namespace {

class EnemyModeTest : public BotFixture {
protected:
    // Free-for-all bots of a deathmatch, with its table.
    void Deathmatch(int bots) {
        Arena();
        dm = &scene().CreateGameObject("DeathMatch").AddComponent<DeathMatchController>();
        // The table has to be attached before the bots are spawned and started, or they would have
        // nothing to join.
        manager->dmController = dm;
        SpawnMode(false, false, false, true, bots);
        manager->StartBots();
        Step();
    }
    // Owned by the scene, and null until Deathmatch has run.
    DeathMatchController* dm = nullptr;
};

TEST_F(EnemyModeTest, DeathmatchBotsJoinTheTableAndABotsKillIsCreditedToItOnly) {
    Deathmatch(3);
    ASSERT_EQ(dm->names.size(), 3u);
    // Names and scores run side by side in roster order, so entry i of both belongs to bot i.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(dm->names[i], manager->enemies[i]->id);
    EXPECT_EQ(dm->scores, (std::vector<int>{0, 0, 0}));

    Enemy& victim = *manager->enemies[0];
    // The index and the attacker's name both point to the third bot, whose score must rise to 1.
    victim.killerIndex = 2;
    victim.lastAttacker = manager->enemies[2]->id;
    victim.Eliminate();
    EXPECT_EQ(dm->scores, (std::vector<int>{0, 0, 1})) << "the killer scores, the eliminated bot keeps its score";
    EXPECT_EQ(dm->bestScore(), 1);

    Enemy& byPlayer = *manager->enemies[1];
    // A killerIndex of 0 means the player. It outweighs the bot name still stored from an earlier
    // hit, so no bot's score changes.
    byPlayer.killerIndex = 0;
    byPlayer.lastAttacker = manager->enemies[2]->id;  // an older bot hit does not take the credit
    byPlayer.Eliminate();
    EXPECT_EQ(dm->scores, (std::vector<int>{0, 0, 1})) << "the player's kills are the player's own count";
}

TEST_F(EnemyModeTest, PayloadBotsWalkAroundThePayloadAndLeaveItsCountWhenEliminated) {
    Arena();
    GameObject& payload = scene().CreateGameObject("Train");
    payload.transform().SetPosition({0.0f, 0.0f, 70.0f});
    Train& train = payload.AddComponent<Train>();
    train.trainTransform = &payload.transform();
    manager->trainManager = &train;
    // Train mode ignores the 3 and spawns its own seven bots. The payload is handed over before
    // this call, so that each of them can be given its transform.
    SpawnMode(false, true, false, false, 3);
    manager->StartBots();
    Step();
    for (const Enemy* e : manager->enemies) EXPECT_EQ(e->bot->trainTransform, &payload.transform());

    Enemy& red = *manager->enemies[0];
    ASSERT_TRUE(red.red_team);
    // Puts the bot at the payload by hand, in the list and in the static count. The two must stay
    // in step, so its death has to undo both.
    train.redPlayers.emplace_back(&red.gameObject());
    Train::red = 1;
    red.Eliminate();
    EXPECT_EQ(Train::red, 0);
    EXPECT_TRUE(train.redPlayers.empty());
}

}  // namespace
}  // namespace hf::testing
