// The bots' share of idle living time and the count of bots that never fired.
#include "game/bots/BotActivity.h"

#include <gtest/gtest.h>

#include "game/bots/BotCombatFixture.h"

namespace hf::testing {
namespace {

class BotActivityTest : public BotCombatFixture {
protected:
    void SetUp() override {
        BotCombatFixture::SetUp();
        // The counters are static and outlive a test, so each test has to start them from zero.
        BotActivity::Reset();
        Arena();
    }
    // A bot with no path to walk: it only turns and fires.
    CombatBot Standing(const Vector3& at, const char* side) {
        // The bot keeps a pointer to this list, which is why the list is a member and not a local.
        CombatBot b = Bot(at, side, &none);
        // The long delay and the huge magazine keep target checks and reloads out of these short
        // runs.
        b.bot->checkDelay = 1000.0f;
        b.bot->maxBullets = 1000.0f;
        b.bot->bulletCount = 1000.0f;
        // A hand-built bot is entered in the count here; silent() is measured against the bots
        // that joined.
        BotActivity::Joined();
        return b;
    }
    std::vector<Ref<GameObject>> none;
};

TEST_F(BotActivityTest, ABotThatNeitherWalksTurnsNorFiresIsIdleAndSilent) {
    CombatBot b = Standing(Vec3::zero, "Red");
    b.bot->transform().SetLocalRotation(Quat::Euler(0.0f, 180.0f, 0.0f));  // already facing its way
    Step(Seconds(2.0f));
    EXPECT_GT(BotActivity::idlePercent(), 99.0);
    EXPECT_EQ(BotActivity::silent(), 1);
}

TEST_F(BotActivityTest, TurningWalkingAndFiringFramesAreNotIdle) {
    CombatBot turner = Standing(Vec3::zero, "Red");
    turner.bot->rotSpeed = 0.5f;  // turns slowly from yaw 0 to 180 the whole time
    CombatBot walker = Standing({20.0f, 0.0f, 0.0f}, "Red");
    walker.bot->transform().SetLocalRotation(Quat::Euler(0.0f, 180.0f, 0.0f));
    for (int i = 0; i < Seconds(1.0f); ++i) {
        // The root is moved by hand, 0.05 units a frame, so the bot counts as walking without any
        // path.
        walker.root->transform().SetPosition({20.0f, 0.0f, 0.05f * static_cast<float>(i)});
        Step();
    }
    EXPECT_LT(BotActivity::idlePercent(), 2.0) << "only a first frame or two without a previous one";

    // Clears the turner and the walker from the count, so that silent() speaks for the gunner
    // alone.
    BotActivity::Reset();
    GameObject& target = Volume({-20.0f, 0.0f, 10.0f}, "Blue");
    CombatBot gunner = Standing({-20.0f, 0.0f, 0.0f}, "Red");
    gunner.bot->shootDelay = 0.0f;  // a shot every frame
    gunner.bot->targetEnemy = &target;
    gunner.bot->attack = true;
    gunner.bot->transform().SetLocalRotation(Quat::Euler(0.0f, 180.0f, 0.0f));
    // Both are switched off because their frames would otherwise mix into the gunner's idle share.
    turner.bot->SetEnabled(false);
    walker.bot->SetEnabled(false);
    Step(Seconds(1.0f));
    EXPECT_LT(BotActivity::idlePercent(), 2.0) << "firing is activity";
    EXPECT_EQ(BotActivity::silent(), 0) << "the one bot of this count fired";
}

TEST_F(BotActivityTest, DeadAndFrozenBotsLiveNoTimeAndTheCountStartsOverWithAMatch) {
    CombatBot b = Standing(Vec3::zero, "Red");
    b.bot->Freeze();
    CombatBot d = Standing({5.0f, 0.0f, 0.0f}, "Blue");
    d.bot->Die();
    Step(Seconds(1.0f));
    // With no living time there is nothing to divide by, and the share is exactly 0.
    EXPECT_EQ(BotActivity::idlePercent(), 0.0) << "no living time at all";
    // Neither bot fired, so both count as silent even though they lived no time.
    EXPECT_EQ(BotActivity::silent(), 2);
    BotActivity::Reset();
    EXPECT_EQ(BotActivity::silent(), 0);
}

}  // namespace
}  // namespace hf::testing
