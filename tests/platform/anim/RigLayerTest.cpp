#include <gtest/gtest.h>

#include "AnimFixture.h"

namespace hf::testing {
namespace {

class RigLayerTest : public AnimFixture {
protected:
    // A bot whose "Arm" faces +Z, and an aim target 10 units to its right.
    void Build(float weight) {
        Load([&](Scene& s) {
            GameObject& bot = s.CreateGameObject("bot");
            arm = &s.CreateGameObject("Arm", &bot.transform()).transform();
            target = &s.CreateGameObject("lookTarget").transform();
            target->SetPosition(Vector3(10, 0, 0));
            rig = &bot.AddComponent<RigLayer>();
            rig->weight = weight;
            rig->AddAim(*arm, *target);
        });
    }
    float YawOfArm() const { return Mathf::DeltaAngle(0.0f, arm->eulerAngles().y); }

    Transform* arm = nullptr;
    Transform* target = nullptr;
    RigLayer* rig = nullptr;
};

struct WeightCase {
    const char* name;
    float weight;
    float yaw;
};

class RigWeightTest : public RigLayerTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(RigWeightTest, WeightBlendsTheAimFromTheBonesOwnRotation) {
    Build(GetParam().weight);
    Step(10);  // repeated frames do not wind the aim further
    EXPECT_NEAR(YawOfArm(), GetParam().yaw, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Weights, RigWeightTest,
                         ::testing::Values(WeightCase{"Off", 0.0f, 0.0f}, WeightCase{"Half", 0.5f, 45.0f},
                                           WeightCase{"Full", 1.0f, 90.0f}, WeightCase{"AboveOneIsFull", 3.0f, 90.0f},
                                           WeightCase{"BelowZeroIsOff", -1.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bounded aim turns the bone to the edge of its cone and no further, whichever side the
// target is on, and still aims exactly at a target inside the cone.
TEST_F(RigLayerTest, ABoundedAimStopsAtTheEdgeOfItsCone) {
    struct Case {
        Vector3 target;
        float yaw;
    };
    const Case cases[] = {
        {{10, 0, 0}, 45.0f},      // to the right: the edge
        {{-10, 0, 0}, -45.0f},    // to the left
        {{-1, 0, -10}, -45.0f},   // behind and a little left: the nearer edge
        {{10, 0, 20}, 26.565f},   // inside the cone: aimed at
    };
    for (const Case& c : cases) {
        Load([&](Scene& s) {
            GameObject& bot = s.CreateGameObject("bot");
            arm = &s.CreateGameObject("Arm", &bot.transform()).transform();
            target = &s.CreateGameObject("lookTarget").transform();
            target->SetPosition(c.target);
            rig = &bot.AddComponent<RigLayer>();
            rig->AddAim(*arm, *target, Vec3::forward, 1.0f, 45.0f);
        });
        Step(5);
        EXPECT_NEAR(YawOfArm(), c.yaw, 0.05f) << c.target.x << ", " << c.target.z;
    }
}

TEST_F(RigLayerTest, AimFollowsAMovingTargetAndLetsGoWhenTheWeightDrops) {
    Build(1.0f);
    Step();
    EXPECT_NEAR(YawOfArm(), 90.0f, 0.05f);
    target->SetPosition(Vector3(-10, 0, 0));
    Step();
    EXPECT_NEAR(YawOfArm(), -90.0f, 0.05f);
    rig->weight = 0.0f;
    Step();
    EXPECT_NEAR(YawOfArm(), 0.0f, 0.05f);  // back to the bone's own rotation
}

TEST_F(RigLayerTest, AimStartsFromTheAnimatedPoseEachFrame) {
    Build(0.5f);
    Step();
    arm->SetLocalEulerAngles(Vector3(0, 40, 0));  // something else turned the bone
    Step();
    // Halfway between its own 40 degrees and the 90 toward the target.
    EXPECT_NEAR(YawOfArm(), 65.0f, 0.05f);
}

TEST_F(RigLayerTest, DisabledLayerOrDestroyedBoneLeavesTheRigAlone) {
    Build(1.0f);
    rig->SetEnabled(false);
    Step();
    EXPECT_NEAR(YawOfArm(), 0.0f, 0.05f);
    rig->SetEnabled(true);
    scene().Destroy(arm->gameObject());
    Step(2);  // no crash once the bone is gone
    EXPECT_EQ(rig->constraintCount(), 1);
}

TEST_F(RigLayerTest, AimNeverLeaksIntoTheAnimatorsRestPose) {
    auto controller = AnimatorController::Builder()
                          .State("idle", 1.0f).Loop()
                          .State("wave", 1.0f).Loop().Pose(0.0f, {{"Arm", {0, 0, 40}}}).PoseWeight(0.5f)
                          .Build();
    Build(1.0f);
    Animator& anim = arm->parent()->gameObject().AddComponent<Animator>(controller);
    Step(5);  // idle holds the arm at rest; the rig turns it toward the target
    EXPECT_NEAR(YawOfArm(), 90.0f, 0.05f);
    rig->weight = 0.0f;
    anim.Play("wave");
    Step();
    // Half of the wave from the arm's own rest, not from where the rig had turned it.
    EXPECT_NEAR(Quat::Angle(arm->localRotation(), Quat::Euler(0, 0, 20)), 0.0f, 0.05f);
}

}  // namespace
}  // namespace hf::testing
