/*
 * Fires bullets from a BulletPool, steps the frames and checks where they went. A shot takes the
 * next slot, starts at a muzzle beside the camera and may bend onto the camera's line; a hit on a
 * wall shows the effect of the same slot and parks the bullet. The first shot uses slot 1, not 0,
 * which is why many checks look at index 1. Slots are reused in turn, so the pool size given to
 * Build decides when a flying bullet is taken back.
 */
#include "game/weapons/BulletPool.h"

#include <gtest/gtest.h>

#include "game/weapons/Bullet.h"
#include "game/weapons/ProjectileBase.h"
#include "game/weapons/ProjectileStandard.h"
#include "game/weapons/WeaponsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace hf::testing {
namespace {

class BulletPoolTest : public WeaponsFixture {
protected:
    // A muzzle down and to the right of the camera, shooting straight ahead.
    const Vector3 muzzle = kCameraPosition + Vector3(0.3f, -0.2f, 0.5f);

    ProjectileStandard& Standard(int slot) { return *pool->projectiles[static_cast<size_t>(slot)]->standard; }
    GameObject& BulletObject(int slot) { return *pool->bulletObjects[static_cast<size_t>(slot)]; }
    // Sideways distance of a point from the camera's line of sight (+Z through the camera).
    Vector2 OffCameraLine(const Vector3& p) const { return {p.x - kCameraPosition.x, p.y - kCameraPosition.y}; }
};

TEST_F(BulletPoolTest, ShotsTakeTheSlotsInTurnAndWrapAround) {
    Build(GunTuning{}, 5);
    std::vector<int> used;
    for (int shot = 0; shot < 7; ++shot) {
        pool->Shoot(gun, Vec3::forward, muzzle, 0.0f, false);
        used.push_back(pool->shootCount());
        Step(3);
    }
    EXPECT_EQ(used, (std::vector<int>{1, 2, 3, 4, 0, 1, 2}));
    // Slot 1 was flying for 12 frames and was taken back to the muzzle.
    EXPECT_NEAR(BulletObject(2).transform().position().z, muzzle.z + 20.0f * 3.0f * kFrame, 1e-3f);
    // Slot 3 took the third shot and has flown 5 * 3 = 15 frames, or 5 units. Slot 2 was fired
    // again last and has flown 3 frames, or 1 unit.
    EXPECT_GT(BulletObject(3).transform().position().z, BulletObject(2).transform().position().z + 1.0f);
}

struct CorrectionCase {
    float distance;
    int frames;      // 20 units per second: 15 frames are 5 units
    float leftOver;  // fraction of the muzzle's offset from the camera line still there
};

class TrajectoryCorrection : public BulletPoolTest, public ::testing::WithParamInterface<CorrectionCase> {};

TEST_P(TrajectoryCorrection, BulletsBendFromTheMuzzleLineOntoTheCameraLine) {
    const CorrectionCase c = GetParam();
    tables.correction = {c.distance, c.distance};
    Build(GunTuning{}, 5);
    pool->Shoot(gun, Vec3::forward, muzzle, 0.0f, false);
    Step(c.frames);
    // With a correction distance of 10, 5 units of flight must halve the offset of 0.3 and -0.2 to
    // 0.15 and -0.1. After 45 frames the bullet is 15 units out, and the offset has to stay at 0,
    // not swing to the other side.
    const Vector2 off = OffCameraLine(BulletObject(1).transform().position());
    EXPECT_NEAR(off.x, 0.3f * c.leftOver, 2e-3f);
    EXPECT_NEAR(off.y, -0.2f * c.leftOver, 2e-3f);
    EXPECT_TRUE(Standard(1).active);
}

INSTANTIATE_TEST_SUITE_P(Distances, TrajectoryCorrection,
                         ::testing::Values(CorrectionCase{0.0f, 0, 0.0f},   // snapped at launch
                                           CorrectionCase{0.0f, 30, 0.0f},
                                           CorrectionCase{-1.0f, 0, 1.0f},  // never corrected
                                           CorrectionCase{-1.0f, 30, 1.0f},
                                           CorrectionCase{10.0f, 15, 0.5f},  // half way after 5 units
                                           CorrectionCase{10.0f, 45, 0.0f}));

GameObject& Wall(Scene& s, float z, float thickness = 0.2f) {
    GameObject& wall = s.CreateGameObject("wall");
    wall.transform().SetPosition(Vector3(0.0f, 1.5f, z));
    wall.AddComponent<BoxCollider>(Vector3(10.0f, 10.0f, thickness));
    return wall;
}

TEST_F(BulletPoolTest, AWallStopsTheBulletShowsTheImpactAndParksIt) {
    Build(GunTuning{}, 5, [](Scene& s) { Wall(s, 6.0f); });
    pool->Shoot(gun, Vec3::forward, muzzle, 0.0f, false);
    Step(40);
    EXPECT_FALSE(Standard(1).active);
    EXPECT_EQ(BulletObject(1).transform().position(), ProjectileStandard::kParkPosition);
    GameObject& fx = *pool->effects[1];
    EXPECT_TRUE(fx.activeSelf());
    EXPECT_NEAR(fx.transform().position().z, 5.9f - ProjectileStandard().impactVFXSpawnOffset, 0.05f);
}

TEST_F(BulletPoolTest, AMuzzleInsideAWallHitsItOnTheLaunchFrame) {
    Build(GunTuning{}, 5, [](Scene& s) { Wall(s, 0.3f, 0.1f); });
    pool->Shoot(gun, Vec3::forward, muzzle, 0.0f, false);
    // No Step comes before this check, so Shoot itself has to look for a hit at launch.
    EXPECT_FALSE(Standard(1).active);
    EXPECT_EQ(BulletObject(1).transform().position(), ProjectileStandard::kParkPosition);
}

TEST_F(BulletPoolTest, BulletsPassThroughTheirOwnersCollidersAndPlainTriggers) {
    Build(GunTuning{}, 5, [this](Scene& s) {
        weaponsObject->AddComponent<BoxCollider>(Vector3(2.0f, 2.0f, 4.0f));
        GameObject& zone = s.CreateGameObject("zone");
        zone.transform().SetPosition(Vector3(0.0f, 1.5f, 4.0f));
        zone.AddComponent<BoxCollider>(Vector3(4.0f, 4.0f, 1.0f)).SetIsTrigger(true);
        Wall(s, 8.0f);
    });
    pool->Shoot(gun, Vec3::forward, muzzle, 0.0f, false);
    Step(60);
    EXPECT_FALSE(Standard(1).active);
    // The wall's near face is at 7.9. A bullet stopped by the trigger zone would have left its
    // effect near 3.4.
    EXPECT_NEAR(pool->effects[1]->transform().position().z, 7.9f - 0.1f, 0.05f);
}

TEST_F(BulletPoolTest, GravityBendsThePathOnlyWhenSet) {
    Build(GunTuning{}, 5);
    pool->UpdateBullets(1);  // 40 units per second, gravity 5
    pool->Shoot(gun, Vec3::forward, muzzle, 0.0f, false);
    // Correction would also lift the bullet, by up to 0.2, so it is off while the fall is
    // measured. In 0.5 s a gravity of 5 gives a drop of about 0.6, twice the 0.3 asked for.
    Standard(1).trajectoryCorrectionDistance = -1.0f;
    Step(30);
    EXPECT_LT(BulletObject(1).transform().position().y, muzzle.y - 0.3f);
    pool->UpdateBullets(0);
    pool->Shoot(gun, Vec3::forward, muzzle, 0.0f, false);
    Step(30);
    EXPECT_NEAR(BulletObject(2).transform().position().y, muzzle.y, 1e-4f);
}

TEST_F(BulletPoolTest, ABulletSetOutsideTheTablesIsLoggedAndChangesNothing) {
    Build(GunTuning{}, 3);
    // Set 1 goes in first because its speed of 40 differs from the 20 the pool starts with, which
    // shows that the refused set 5 left the last good values in place.
    pool->UpdateBullets(1);
    LogCapture log;
    pool->UpdateBullets(5);
    EXPECT_TRUE(log.Contains("Bullet set 5 is not in the bullet tables", LogLevel::Error));
    EXPECT_FLOAT_EQ(pool->bullets[0]->damage, 35.0f);
    EXPECT_FLOAT_EQ(Standard(0).speed, 40.0f);
}

TEST_F(BulletPoolTest, EveryPooledBulletIsATaggedFastTriggerThatIgnoresOtherBullets) {
    Build(GunTuning{}, 4);
    ASSERT_EQ(pool->bulletCount, 4);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kBulletLayer, kBulletLayer));
    for (auto& obj : pool->bulletObjects) {
        EXPECT_EQ(obj->tag(), "Bullet");
        EXPECT_EQ(obj->layer(), kBulletLayer);
        EXPECT_FALSE(obj->activeSelf());
        auto* c = obj->GetComponent<SphereCollider>();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isTrigger());
        // At 20 units per second a bullet moves a third of a unit per frame, more than the 0.2
        // thickness of a test wall, so checking only its position in each frame could miss the
        // wall.
        EXPECT_TRUE(c->fastMover());
    }
}

}  // namespace
}  // namespace hf::testing
