// The bot template's figure: it walks, aims through its rigs, falls when dead and stands again.
#include <gtest/gtest.h>

#include "game/bots/BotBehaviour.h"
#include "game/bots/Enemy.h"
#include "game/bots/EnemyTunnel.h"
#include "game/bots/RaycastManager.h"
#include "game/bots/RigController.h"
#include "game/hud/UI.h"
#include "platform/anim/Animation.h"
#include "platform/core/Core.h"
#include "scenes/match/BotTemplate.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Builds a bot from the template in a fresh scene and reads its figure's height and tilt, its gun
// and its rig weight after counted frames. Spawn comes first in each test: it registers the
// animation service, instantiates the template and runs one frame before it hands back the
// behaviour. The tests then set off a death, a hit or a rig switch, and compare what they read
// with a value taken before it or with a fixed limit.
class BotTemplateTest : public EngineFixture {
protected:
    BotBehaviour& Spawn() {
        UI::win = UI::lose = false;  // no result of an earlier test stops the hit
        engine().AddService<AnimationService>();
        Scene& s = LoadEmpty();
        GameObject& root = s.Instantiate(BotTemplate::Build(0), Vec3::zero, Quat::identity);
        // The chain is followed unchecked, so the template's root must carry the tunnel with its
        // enemy and bot already linked.
        BotBehaviour* bot = root.GetComponent<EnemyTunnel>()->enemy->bot;
        Step();
        return *bot;
    }
    static Transform& Figure(BotBehaviour& b) { return *b.model->Find("Figure"); }
};

TEST_F(BotTemplateTest, TheTemplateWiresSightAimAndFire) {
    BotBehaviour& b = Spawn();
    ASSERT_NE(b.raycastManager, nullptr);
    EXPECT_EQ(b.raycastManager->bot, &b);
    EXPECT_NE(b.rot, nullptr);
    EXPECT_NE(b.bulletPos, nullptr);
    EXPECT_NE(b.lookTarget, nullptr);
    EXPECT_NE(b.anim, nullptr);
    EXPECT_NE(b.headRig, nullptr);
    EXPECT_EQ(b.rigControllers.size(), 1u);
    EXPECT_NE(b.muzzleFlash, nullptr);
}

TEST_F(BotTemplateTest, ADeadBotFallsToTheGroundAndRisesWhenItRunsAgain) {
    BotBehaviour& b = Spawn();
    // The upright height is the baseline: the fall, the rest on the ground and the rise are all
    // measured against it.
    const float standing = Figure(b).position().y;
    b.Animate("dead");
    Step(90);
    EXPECT_TRUE(b.anim->IsInState("dead"));
    EXPECT_LT(Figure(b).position().y, standing - 1.0f);
    // An upright figure gives 0 degrees and one lying flat gives 90, so this allows ten degrees
    // short of flat.
    EXPECT_GT(Vec3::Angle(Figure(b).up(), Vec3::up), 80.0f) << "it lies flat";
    EXPECT_GT(Vec3::Angle(b.bulletPos->forward(), Vec3::up), 60.0f) << "the gun drops with it, not pointing at the sky";
    EXPECT_LT(b.bulletPos->position().y, 0.6f) << "the gun lies near the ground";
    Step(60);
    // The earlier check asked for a drop of more than 1; after 150 frames the drop must be 1.20 to
    // 1.30.
    EXPECT_NEAR(Figure(b).position().y, standing - 1.25f, 0.05f) << "it settles and stays down";
    b.Animate("run");
    Step(60);
    EXPECT_TRUE(b.anim->IsInState("run"));
    // Up again, bobbing a little and leaning into the walk.
    EXPECT_NEAR(Figure(b).position().y, standing, 0.05f);
    EXPECT_LT(Vec3::Angle(Figure(b).up(), Vec3::up), 6.0f);
}

TEST_F(BotTemplateTest, AHitMakesTheFigureFlinchAndThenCarryOn) {
    BotBehaviour& b = Spawn();
    Enemy& e = *b.main;
    e.alive = true;
    e.hp = 100.0f;
    e.GetDamage(10, false);
    Step(3);
    EXPECT_TRUE(b.anim->IsInState("flinch"));
    EXPECT_GT(Vec3::Angle(Figure(b).up(), Vec3::up), 3.0f) << "it recoils from the hit";
    Step(30);
    EXPECT_TRUE(b.anim->IsInState("idle"));
    EXPECT_LT(Vec3::Angle(Figure(b).up(), Vec3::up), 0.5f);
}

struct RigCase {
    bool on;
    float expected;
};

class RigBlend : public BotTemplateTest, public ::testing::WithParamInterface<RigCase> {};

TEST_P(RigBlend, AimingRigsBlendTowardTheirWeightForOnOrOff) {
    BotBehaviour& b = Spawn();
    RigController& arms = *b.rigControllers.front();
    // The weight starts at the far end, 0 for on and 1 for off, so both cases have the full
    // distance to travel.
    arms.rig->weight = 1.0f - GetParam().expected;
    b.UpdateRigControllers(GetParam().on);
    EXPECT_EQ(arms.active, GetParam().on);
    const float start = arms.rig->weight;
    Step(1);
    const float oneFrame = arms.rig->weight;
    // One frame closes a fraction of the remaining gap, speed times frame time. The gap is +1 for
    // on and -1 for off, so the sign checks the direction too.
    EXPECT_NEAR(oneFrame - start, (GetParam().expected - start) * arms.speed * static_cast<float>(kFrame), 1e-4f);
    Step(120);
    EXPECT_NEAR(arms.rig->weight, GetParam().expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RigBlend, ::testing::Values(RigCase{true, 1.0f}, RigCase{false, 0.0f}));

}  // namespace
}  // namespace hf::testing
