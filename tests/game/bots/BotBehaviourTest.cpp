/*
 * Checks how a bot picks destinations, reacts to hits, freezes and dies, using bots that the
 * manager itself spawns and starts. Each test takes the manager's first bot and calls its methods
 * directly, without stepping frames. Random choices are measured as a share of thousands or
 * hundreds of tries against a tolerance. The tries share one bot, so the loops put back the state
 * that an earlier try may have changed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/bots/BotFixture.h"

namespace hf::testing {
namespace {

class BotBehaviourTest : public BotFixture {
protected:
    // The manager owns the bot, and the reference is to the first one in its list. The train flag
    // swaps the first two mode switches, so exactly one of them is on.
    BotBehaviour& StartedBehaviour(bool train = false) {
        Arena();
        SpawnMode(!train, train, false, false, 1);
        manager->StartBots();
        return *manager->enemies.front()->bot;
    }
    bool OnAMapPoint(const Vector3& p) const {
        for (const auto& point : points->points) {
            // Exact comparison works only if the destination is the point's own position, with no
            // offset added.
            if (point->position() == p) return true;
        }
        return false;
    }
};

TEST_F(BotBehaviourTest, AStartedBotWalksToOneOfTheMapPoints) {
    BotBehaviour& b = StartedBehaviour();
    EXPECT_TRUE(b.active);
    EXPECT_TRUE(b.moving);
    EXPECT_TRUE(OnAMapPoint(b.agent->destination()));
    EXPECT_EQ(b.targetTag, "Blue") << "a red bot hunts the blue side";
    EXPECT_EQ(b.enemies, &manager->blueEnemies);
}

struct ChanceCase {
    int max;
    double expected;
};

class MoveChance : public BotBehaviourTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(MoveChance, MoveRandomPicksANewDestinationOneTimeInN) {
    BotBehaviour& b = StartedBehaviour();
    constexpr int kTries = 4000;
    int moved = 0;
    for (int i = 0; i < kTries; ++i) {
        // Cleared before each try, or one success would be counted again in all the later ones.
        b.moving = false;
        b.MoveRandom(GetParam().max);
        moved += b.moving;
    }
    // For one in five, about 800 of 4000 tries should move, and 680 to 920 are accepted.
    EXPECT_NEAR(static_cast<double>(moved) / kTries, GetParam().expected, 0.03);
}

// A maximum of 1 moves every time and 0 not at all; these are the two edges of the odds.
INSTANTIATE_TEST_SUITE_P(Odds, MoveChance,
                         ::testing::Values(ChanceCase{1, 1.0}, ChanceCase{2, 0.5}, ChanceCase{5, 0.2}, ChanceCase{0, 0.0}));

TEST_F(BotBehaviourTest, AFrozenBotStopsForGoodAndPicksNoDestination) {
    BotBehaviour& b = StartedBehaviour();
    b.Freeze();
    EXPECT_FLOAT_EQ(b.agent->speed(), 0.0f);
    EXPECT_FALSE(b.active);
    EXPECT_FALSE(b.moving);
    // A marker no map point is expected to match. MoveRandom(1) would move an unfrozen bot for
    // certain, so an unchanged marker shows that the freeze held.
    b.agent->SetDestination({999.0f, 0.0f, 999.0f});
    b.MoveRandom(1);
    EXPECT_EQ(b.agent->destination(), Vector3(999.0f, 0.0f, 999.0f));
    b.Respawn();
    EXPECT_TRUE(b.freeze) << "a respawn does not thaw a frozen bot";
}

struct AttackCase {
    bool busy;
    double odds;
};

class TurnOnAttacker : public BotBehaviourTest, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(TurnOnAttacker, ARoamingBotTurnsOnItsAttackerOneTimeInTwoAndABusyOneInThree) {
    BotBehaviour& b = StartedBehaviour();
    GameObject& other = scene().CreateGameObject("Other");
    constexpr int kTries = 3000;
    int turned = 0;
    for (int i = 0; i < kTries; ++i) {
        b.attack = GetParam().busy;
        // A busy bot gets a target other than the player, so a turn shows as a change of target.
        b.targetEnemy = GetParam().busy ? &other : nullptr;
        b.CheckAttacked(*player);
        const bool turnedNow = b.targetEnemy.Get() == player;
        turned += turnedNow;
        // Reads as an implication: whenever the bot turned, it must also be attacking.
        EXPECT_TRUE(!turnedNow || b.attack);
    }
    EXPECT_NEAR(static_cast<double>(turned) / kTries, GetParam().odds, 0.03);
    b.Freeze();
    b.attack = false;
    b.targetEnemy = nullptr;
    // An unfrozen roaming bot turns half the time, so 50 hits without a turn cannot reasonably be
    // luck.
    for (int i = 0; i < 50; ++i) b.CheckAttacked(*player);
    EXPECT_FALSE(b.attack) << "a frozen bot ignores hits";
}

INSTANTIATE_TEST_SUITE_P(Odds, TurnOnAttacker, ::testing::Values(AttackCase{false, 0.5}, AttackCase{true, 1.0 / 3.0}));

TEST_F(BotBehaviourTest, InTrainModeSomeDestinationsLieWithinSixUnitsOfThePayload) {
    BotBehaviour& b = StartedBehaviour(true);
    Transform& payload = scene().CreateGameObject("Payload").transform();
    payload.SetPosition({-80.0f, 0.0f, -80.0f});
    b.trainTransform = &payload;
    int nearTrain = 0;
    for (int i = 0; i < 400; ++i) {
        b.Move();
        const Vector3 d = b.agent->destination();
        // Ordinary map points are the other outcome of Move and say nothing about the payload.
        if (OnAMapPoint(d)) continue;
        ++nearTrain;
        // The limit holds for each axis separately, so it is a square of 12 by 12 units and not a
        // circle.
        EXPECT_LE(std::abs(d.x + 80.0f), 6.0f);
        EXPECT_LE(std::abs(d.z + 80.0f), 6.0f);
    }
    EXPECT_NEAR(nearTrain / 400.0, 1.0 / b.trainRate, 0.08);
}

TEST_F(BotBehaviourTest, DeathStopsTheBotWhereItsRootStands) {
    BotBehaviour& b = StartedBehaviour();
    // The root is moved first, so that its position differs from the destination chosen at the
    // start.
    b.parent->transform().SetPosition({7.0f, 0.0f, 3.0f});
    b.Die();
    EXPECT_TRUE(b.dead);
    EXPECT_FALSE(b.active);
    EXPECT_EQ(b.agent->destination(), Vector3(7.0f, 0.0f, 3.0f));
}

}  // namespace
}  // namespace hf::testing
