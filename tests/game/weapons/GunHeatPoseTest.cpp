// The held gun's overheat and reload motion, and the model it moves.
#include "game/weapons/GunHeatPose.h"

#include <gtest/gtest.h>

#include "game/weapons/WeaponsFixture.h"
#include "platform/anim/AnimationService.h"

namespace hf::testing {
namespace {

GunTuning HotGun() {
    GunTuning t;
    t.maxAmmo = 10.0f;
    t.ammoReloadDelay = 0.5f;
    t.lockReloadRate = 5.0f;
    t.ammoReloadRate = 5.0f;
    t.delayBetweenShots = 0.0f;
    t.bulletSpreadAngle = 0.0f;
    return t;
}

class GunHeatPoseTest : public WeaponsFixture {
protected:
    void SetUp() override {
        WeaponsFixture::SetUp();
        engine().AddService<AnimationService>();  // the firing animation runs on "Model"
    }
    void BuildHot() {
        Build(HotGun(), 20);
        heat = gun->GetComponent<GunHeatPose>();
        ASSERT_NE(heat, nullptr);
        pose = gun->transform().Find("Model/Pose");
        ASSERT_NE(pose, nullptr);
        rest = pose->localPosition();
    }
    void Fire(int shots) {
        for (int i = 0; i < shots; ++i) {
            gun->TryShoot();
            Step();
        }
    }
    float Dip() const { return rest.y - pose->localPosition().y; }
    float Tilt() const { return Quat::Angle(Quat::identity, pose->localRotation()); }

    GunHeatPose* heat = nullptr;
    Transform* pose = nullptr;
    Vector3 rest{0.0f};
};

TEST_F(GunHeatPoseTest, TheGunStaysAtRestUntilItOverheatsThenDipsAndTiltsAndComesBackWhenItCools) {
    BuildHot();
    StepSeconds(1.0);
    EXPECT_NEAR(Dip(), 0.0f, 1e-4f) << "idle";
    EXPECT_NEAR(Tilt(), 0.0f, 0.1f);

    Fire(10);
    ASSERT_TRUE(gun->weaponLocked);
    StepSeconds(0.4);  // still in the reload delay: fully overheated
    const float hotDip = Dip();
    const float hotTilt = Tilt();
    EXPECT_GT(hotDip, 0.04f);
    EXPECT_GT(hotTilt, 20.0f);

    StepSeconds(1.7);  // most of the ammunition is back, the lock still holds
    ASSERT_TRUE(gun->weaponLocked);
    EXPECT_LT(Dip(), hotDip * 0.8f) << "it rises as it cools";
    EXPECT_GT(Dip(), 0.01f) << "but stays down while locked";

    StepSeconds(1.5);  // unlocked and full a while
    ASSERT_FALSE(gun->weaponLocked);
    EXPECT_NEAR(Dip(), 0.0f, 1e-4f) << "back at rest";
    EXPECT_NEAR(Tilt(), 0.0f, 0.1f);
}

TEST_F(GunHeatPoseTest, AnOrdinaryReloadDipsTheGunLessThanAnOverheat) {
    BuildHot();
    Fire(3);
    StepSeconds(0.7);  // past the delay, refilling without the lock
    ASSERT_FALSE(gun->weaponLocked);
    ASSERT_TRUE(gun->isCooling);
    EXPECT_GT(Dip(), 0.005f);
    EXPECT_LT(Dip(), heat->overheatOffset.y * -heat->overheatFloor);
    StepSeconds(1.5);
    EXPECT_FALSE(gun->isCooling);
    EXPECT_NEAR(Dip(), 0.0f, 1e-4f);
}

TEST_F(GunHeatPoseTest, TheMuzzleKeepsTheAimWhileTheGunIsPosed) {
    BuildHot();
    const Vector3 position = gun->weaponMuzzle->position();
    const Vector3 forward = gun->weaponMuzzle->forward();
    Fire(10);
    StepSeconds(0.4);
    ASSERT_GT(Dip(), 0.04f);
    EXPECT_LT(Vec3::Distance(gun->weaponMuzzle->position(), position), 1e-4f);
    EXPECT_LT(Vec3::Angle(gun->weaponMuzzle->forward(), forward), 0.01f);
}

// The firing animation scales "Model" about 1; the drawn size lives on "Pose", so the pieces
// keep it and the muzzle (flash and bullets) stays at the barrel's tip.
TEST_F(GunHeatPoseTest, TheAnimatedModelKeepsItsSizeAndTheMuzzleSitsAtTheBarrelsTip) {
    BuildHot();
    StepSeconds(1.0);
    Transform* brake = pose->Find("MuzzleBrake");
    ASSERT_NE(brake, nullptr);
    const float drawn = brake->lossyScale().x / gun->transform().lossyScale().x;
    EXPECT_NEAR(drawn, pose->localScale().x, 1e-3f);
    EXPECT_LT(pose->localScale().x, 1.0f);
    // The brake is 0.05 long before scaling; its front face is half of that ahead of its centre.
    const Vector3 front = brake->position() + gun->transform().forward() * (0.025f * pose->localScale().z);
    EXPECT_LT(Vec3::Distance(gun->weaponMuzzle->position(), front), 0.03f);
    EXPECT_GT(glm::dot(gun->weaponMuzzle->position() - front, gun->transform().forward()), 0.0f)
        << "the muzzle is just past the tip, not inside the barrel";
}

}  // namespace
}  // namespace hf::testing
