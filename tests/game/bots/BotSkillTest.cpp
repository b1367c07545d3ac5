// A bot's skill in a fight: the reaction before its first shot at a new target, the aim error
// that settles, and the demolition bot that holds its fire after spawning.
#include <gtest/gtest.h>

#include <cmath>

#include "game/bots/BotCombatFixture.h"

namespace hf::testing {
namespace {

class BotSkillTest : public BotCombatFixture {
protected:
    // A red bot with a fast magazine attacking a blue volume 10 units ahead.
    CombatBot Gunner() {
        Arena();
        GameObject& recordObj = scene().CreateGameObject("Record");
        record = &recordObj.AddComponent<BotDatabase>();
        record->damage = 10.0f;
        record->bulletCount = 100.0f;
        record->shootDelay = 0.1f;
        record->reloadTime = 1.0f;
        target = &Volume({0.0f, 0.0f, 10.0f}, "Blue");
        CombatBot b = Bot(Vec3::zero, "Red", &targets);
        b.enemy->database = record;
        b.enemy->LoadEnemy(1.0f, 1.0f, 1.0f);
        b.bot->pool = redPool;
        b.bot->checkDelay = 1000.0f;  // keep the target: no re-check
        return b;
    }
    void Attack(CombatBot& b) {
        b.bot->targetEnemy = target;
        b.bot->attack = true;
        b.bot->active = true;
    }
    // Seconds until the first shot, or a negative value when none left within `limit`.
    double FirstShot(CombatBot& b, float limit) {
        for (int i = 1; i <= Seconds(limit); ++i) {
            Step();
            if (b.bot->shootCount > 0) return i * kFrame;
        }
        return -1.0;
    }

    BotDatabase* record = nullptr;
    GameObject* target = nullptr;
    std::vector<Ref<GameObject>> targets;
};

TEST_F(BotSkillTest, TheFirstShotAtANewTargetWaitsForTheReactionTime) {
    for (float reaction : {0.0f, 0.4f, 1.0f}) {
        CombatBot b = Gunner();
        b.bot->reactionTime = reaction;
        Attack(b);
        const double first = FirstShot(b, 3.0f);
        ASSERT_GE(first, 0.0) << reaction;
        EXPECT_GE(first, reaction + 0.1 - 1e-6) << "reaction " << reaction << ", then the delay between shots";
        EXPECT_LE(first, reaction + 0.1 + 3.0 * kFrame) << reaction;
    }
}

TEST_F(BotSkillTest, TheAimErrorStaysWithinItsBoundAndSettles) {
    CombatBot b = Gunner();
    b.bot->aimError = 8.0f;
    b.bot->aimSettle = 3.0f;
    Attack(b);
    Step();
    const float first = b.bot->aimOffset();
    EXPECT_LE(std::abs(first), 8.0f);
    for (int i = 0; i < Seconds(2.0f); ++i) Step();
    EXPECT_LE(std::abs(b.bot->aimOffset()), std::abs(first) * std::exp(-3.0f * 1.9f) + 1e-4f)
        << "it shrinks exponentially at aimSettle a second";
}

TEST_F(BotSkillTest, ADemolitionBotHoldsItsFireForTwoSecondsAfterSpawning) {
    struct Case {
        bool demolition;
        double earliest;
    };
    for (const Case c : {Case{true, BotBehaviour::kSpawnHoldFire}, Case{false, 0.0}}) {
        CombatBot b = Gunner();
        b.bot->demolition = c.demolition;
        b.bot->Spawned();
        Attack(b);
        EXPECT_EQ(b.bot->holdingFire(), c.demolition);
        const double first = FirstShot(b, 4.0f);
        ASSERT_GE(first, 0.0) << c.demolition;
        EXPECT_GE(first, c.earliest) << c.demolition;
        EXPECT_LE(first, c.earliest + 0.1 + 3.0 * kFrame) << c.demolition;
    }
}

}  // namespace
}  // namespace hf::testing
