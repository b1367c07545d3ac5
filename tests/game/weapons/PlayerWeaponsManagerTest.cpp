/*
 * Runs the weapon manager in a live scene and checks slot lookup, adding, switching, recoil,
 * aiming and the hero tray. Tests start with Build, which leaves one gun raised in slot 0 and
 * fills the fixture's pointers. Firing and aiming are driven through enableAuto with autoShooting
 * or aiming, and their effects are read after stepping frames, so the time stepped is part of
 * those expectations.
 */
#include "game/weapons/PlayerWeaponsManager.h"

#include <gtest/gtest.h>

#include "game/weapons/Bullet.h"
#include "game/weapons/PlayerWeaponTray.h"
#include "game/weapons/WeaponsFixture.h"
#include "platform/core/Log.h"

namespace hf::testing {
namespace {

using PlayerWeaponsManagerTest = WeaponsFixture;

struct SlotCase {
    int index;
    bool hasGun;
};

class SlotLookup : public WeaponsFixture, public ::testing::WithParamInterface<SlotCase> {};

// Build fills slot 0 alone, so index 8 is in range but empty, while -1, 9 and 1000 must give null
// instead of reaching outside the slots.
TEST_P(SlotLookup, OnlyAFilledSlotInsideTheNineReturnsAGun) {
    Build(GunTuning{});
    EXPECT_EQ(manager->GetWeaponAtSlotIndex(GetParam().index) != nullptr, GetParam().hasGun);
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotLookup,
                         ::testing::Values(SlotCase{-1, false}, SlotCase{0, true}, SlotCase{1, false},
                                           SlotCase{8, false}, SlotCase{9, false}, SlotCase{1000, false}));

TEST_F(PlayerWeaponsManagerTest, TheStartingGunIsUpShownAndKnownToThePlayer) {
    Build(GunTuning{});
    EXPECT_EQ(manager->switchState, WeaponSwitchState::Up);
    EXPECT_EQ(manager->activeWeaponIndex, 0);
    EXPECT_TRUE(gun->isWeaponActive);
    EXPECT_EQ(player->weaponController, gun);
    EXPECT_EQ(gun->owner.Get(), weaponsObject);
}

TEST_F(PlayerWeaponsManagerTest, AddingTheSameTemplateTwiceLeavesOneInstance) {
    Build(GunTuning{});
    // This template's address already went into startingWeapons, so the second add is refused and
    // HasWeapon finds the existing instance.
    EXPECT_FALSE(manager->AddWeapon(&gunTemplate));
    EXPECT_EQ(manager->GetWeaponAtSlotIndex(1), nullptr);
    EXPECT_EQ(manager->HasWeapon(&gunTemplate), gun);
}

TEST_F(PlayerWeaponsManagerTest, SwitchingPutsTheOldGunDownAndTheNextUpOverTheDelay) {
    Build(GunTuning{});
    GunTuning pistol;
    pistol.name = "Pistol";
    const Prefab second = GunModel::Build(pistol);
    ASSERT_TRUE(manager->AddWeapon(&second));
    WeaponController* other = manager->GetWeaponAtSlotIndex(1);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->isWeaponActive);
    // Build uses a zero delay; a longer one makes both phases visible. 0.6 s is past the 0.5 s
    // put-down and lands in the put-up, and 1.2 s is past both.
    manager->weaponSwitchDelay = 0.5f;
    manager->SwitchWeapon(true);
    EXPECT_EQ(manager->switchState, WeaponSwitchState::PutDownPrevious);
    StepSeconds(0.6);
    EXPECT_EQ(manager->activeWeaponIndex, 1);
    EXPECT_FALSE(gun->isWeaponActive);
    EXPECT_TRUE(other->isWeaponActive);
    EXPECT_EQ(manager->switchState, WeaponSwitchState::PutUpNew);
    StepSeconds(0.6);
    EXPECT_EQ(manager->switchState, WeaponSwitchState::Up);
    // Backward from slot 1 wraps past the empty slots to slot 0.
    manager->weaponSwitchDelay = 0.0f;
    manager->SwitchWeapon(false);
    Step(2);
    EXPECT_EQ(manager->activeWeaponIndex, 0);
}

TEST_F(PlayerWeaponsManagerTest, FiringKicksTheSocketBackWithinTheRecoilLimit) {
    GunTuning t;
    t.recoilForce = 2.0f;
    Build(t);
    manager->enableAuto = true;
    manager->autoShooting = true;
    Step();
    EXPECT_TRUE(manager->hasFired);
    // A force of 2 is more than the limit lets through, so one shot already puts the accumulated
    // recoil at maxRecoilDistance.
    EXPECT_NEAR(Vec3::Magnitude(manager->accumulatedRecoil()), manager->maxRecoilDistance, 1e-5f);
    EXPECT_LT(manager->weaponRecoilLocalPosition().z, 0.0f);
    manager->autoShooting = false;
    StepSeconds(2.0);
    EXPECT_NEAR(manager->weaponRecoilLocalPosition().z, 0.0f, 1e-3f);
}

TEST_F(PlayerWeaponsManagerTest, ALockedGunIsNotEvenAskedToFire) {
    Build(GunTuning{});
    manager->enableAuto = true;
    manager->autoShooting = true;
    // Only the flag changes, so it is the lock and not missing ammunition that stops the shot. A
    // refill may still add ammunition, hence the at-least check below.
    gun->weaponLocked = true;
    const float ammo = gun->m_CurrentAmmo;
    Step(5);
    EXPECT_FALSE(manager->hasFired);
    EXPECT_EQ(pool->shootCount(), 0);
    EXPECT_GE(gun->m_CurrentAmmo, ammo);
}

TEST_F(PlayerWeaponsManagerTest, AimingEasesTheFieldOfViewTowardTheGunsZoom) {
    GunTuning t;
    t.aimZoomRatio = 0.5f;
    Build(t);
    manager->enableAuto = true;
    manager->aiming = true;
    StepSeconds(2.0);
    // The gun's ratio multiplies the resting field of view: 60 * 0.5 = 30 degrees.
    EXPECT_NEAR(camera->fieldOfView, 30.0f, 0.1f);
    manager->aiming = false;
    StepSeconds(2.0);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 0.1f);
}

TEST_F(PlayerWeaponsManagerTest, TheTrayFallsBackToTheFirstGunForAnUnknownHero) {
    Build(GunTuning{});
    auto& tray = weaponsObject->AddComponent<PlayerWeaponTray>();
    tray.manager = manager;
    tray.player = player;
    GunTuning pistol;
    pistol.name = "Pistol";
    tray.primaryWeapons = {GunModel::Build(GunTuning{}), GunModel::Build(pistol)};
    tray.LoadHero(1);
    Step();
    EXPECT_EQ(manager->GetActiveWeapon()->weaponName, "Pistol");
    // Hero 1 selects the second template and also the second damage entry, 35 instead of 20.
    EXPECT_FLOAT_EQ(pool->bullets[0]->damage, 35.0f);
    LogCapture log;
    // With two templates loaded, 7 is out of range: the tray logs an error and goes back to index
    // 0.
    tray.LoadHero(7);
    EXPECT_TRUE(log.Contains("No primary weapon for hero 7", LogLevel::Error));
    EXPECT_EQ(tray.primary(), 0);
}

}  // namespace
}  // namespace hf::testing
