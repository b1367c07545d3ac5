/*
 * Checks when a gun may fire, what a shot costs and leaves behind, and how the empty-gun lock and
 * reload run. Tests build a tuned gun, call TryShoot or HandleShootInputs directly, and step
 * frames between calls because reloading and locking advance with the frames.
 * ReloadUI::animationActive and CrosshairDot::shootEffect are static flags shared by the whole
 * program, so they are read through their classes and not through the gun.
 */
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "game/hud/CrosshairDot.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/ReloadUI.h"
#include "game/weapons/WeaponsFixture.h"

namespace hf::testing {
namespace {

// The round numbers keep the timing easy to work out: ten shots empty the gun, and a full refill
// takes 0.5 s of delay plus 10 / 5 = 2 s. With no spread and no fire interval, neither chance nor
// waiting affects the count of shots.
GunTuning LockTestGun() {
    GunTuning t;
    t.maxAmmo = 10.0f;
    t.ammoReloadDelay = 0.5f;
    t.lockReloadRate = 5.0f;
    t.ammoReloadRate = 5.0f;
    t.delayBetweenShots = 0.0f;
    t.bulletSpreadAngle = 0.0f;
    return t;
}

class WeaponControllerTest : public WeaponsFixture {
protected:
    // One shot attempt per frame (a zero fire interval still needs a new frame).
    int FireFrames(int frames) {
        int fired = 0;
        for (int i = 0; i < frames; ++i) {
            if (gun->TryShoot()) ++fired;
            Step();
        }
        return fired;
    }
};

TEST_F(WeaponControllerTest, EmptyingTheGunLocksItUntilItIsFullyReloadedAtTheLockRate) {
    Build(LockTestGun(), 20);
    EXPECT_EQ(FireFrames(10), 10);
    EXPECT_TRUE(gun->weaponLocked);
    EXPECT_TRUE(ReloadUI::animationActive);
    // Half a second of delay, then 10 units at 5 per second: usable again 2.5 s after the last shot.
    StepSeconds(2.3);
    EXPECT_TRUE(gun->weaponLocked);
    // 2.3 s less the 0.5 s delay gives about 1.8 * 5 = 9 units. That would pay for a shot, yet the
    // lock refuses it until the gun is full.
    EXPECT_GT(gun->m_CurrentAmmo, 8.0f);
    EXPECT_FALSE(gun->TryShoot());
    StepSeconds(0.4);
    EXPECT_FALSE(gun->weaponLocked);
    EXPECT_FALSE(ReloadUI::animationActive);
    EXPECT_FLOAT_EQ(gun->m_CurrentAmmo, 10.0f);
    EXPECT_TRUE(gun->TryShoot());
}

TEST_F(WeaponControllerTest, AmmunitionBelowOneWithoutTheLockFlagLocksOnTheNextFrame) {
    Build(LockTestGun());
    gun->m_CurrentAmmo = 0.9f;
    // Marking the last shot as just now restarts the reload delay, so no refill can lift the 0.9
    // before the lock is checked.
    gun->m_LastTimeShot = Time::time();
    EXPECT_FALSE(gun->TryShoot());
    Step();
    EXPECT_TRUE(gun->weaponLocked);
}

TEST_F(WeaponControllerTest, UnlimitedBulletsNeverSpendAmmunitionButKeepTheFireInterval) {
    GunTuning t = LockTestGun();
    t.delayBetweenShots = 0.1f;
    Build(t, 50);
    gun->m_CurrentAmmo = 3.0f;
    gun->weaponLocked = true;
    gun->UnlimitedBullets();
    EXPECT_FALSE(gun->weaponLocked);
    EXPECT_FLOAT_EQ(gun->m_CurrentAmmo, 10.0f);
    const int fired = FireFrames(60);  // one second
    // 0.1 s is six frames, which gives shots on frames 0, 6 ... 54, ten in all. If rounding pushes
    // the interval to seven frames, nine fit, so the range leaves room for that.
    EXPECT_GE(fired, 8);
    EXPECT_LE(fired, 10);
    EXPECT_FLOAT_EQ(gun->m_CurrentAmmo, 10.0f);
    EXPECT_FALSE(gun->weaponLocked);
}

TEST_F(WeaponControllerTest, SeveralBulletsPerShotEachGetTheirOwnSpreadButCostOneUnit) {
    GunTuning t = LockTestGun();
    t.bulletsPerShot = 5;
    t.bulletSpreadAngle = 10.0f;
    Build(t, 10);
    ASSERT_TRUE(gun->TryShoot());
    EXPECT_FLOAT_EQ(gun->m_CurrentAmmo, 9.0f);
    EXPECT_EQ(pool->shootCount(), 5);
    std::set<std::tuple<float, float, float>> directions;
    // The first shot after Build starts at pool slot 1, so five bullets fill slots 1 to 5 and slot
    // 6 must stay inactive.
    for (int slot = 1; slot <= 5; ++slot) {
        GameObject& b = *pool->bulletObjects[static_cast<size_t>(slot)];
        EXPECT_TRUE(b.activeSelf());
        const Vector3 f = b.transform().forward();
        EXPECT_LE(Vec3::Angle(f, gun->weaponMuzzle->forward()), 10.0f + 1e-3f);
        directions.insert({f.x, f.y, f.z});
    }
    // A set drops equal directions, so five entries prove that the bullets did not share one
    // random spread.
    EXPECT_EQ(directions.size(), 5u);
    EXPECT_FALSE(pool->bulletObjects[6]->activeSelf());
}

TEST_F(WeaponControllerTest, EveryShotAndOnlyAShotPulsesTheCrosshairDot) {
    Build(LockTestGun(), 10);
    // The flag is static and may still be set from earlier shots, so it is cleared before the
    // refused attempt and again at the end.
    CrosshairDot::shootEffect = false;
    gun->weaponLocked = true;
    EXPECT_FALSE(gun->TryShoot());
    EXPECT_FALSE(CrosshairDot::shootEffect) << "a refused shot leaves the dot at rest";
    gun->weaponLocked = false;
    ASSERT_TRUE(gun->TryShoot());
    EXPECT_TRUE(CrosshairDot::shootEffect);
    CrosshairDot::shootEffect = false;
}

TEST_F(WeaponControllerTest, ShotsCarryThePlayersBonusDamageAndPoison) {
    Build(LockTestGun());
    player->extraDamage = 10.0f;
    player->plaguePoison = 4.0f;
    player->PlaguePoison();
    ASSERT_TRUE(gun->TryShoot());
    const Bullet& b = *pool->bullets[1];
    // Bonus and poison add up to 10 + 4 = 14 and stay apart from the base damage, which is the
    // first table entry, 20.
    EXPECT_FLOAT_EQ(b.extraDamage, 14.0f);
    EXPECT_TRUE(b.isPoisonous);
    EXPECT_FLOAT_EQ(b.damage, 20.0f);
}

TEST_F(WeaponControllerTest, EachShotLeavesAMuzzleFlashForTwoSeconds) {
    Build(LockTestGun());
    ASSERT_TRUE(gun->TryShoot());
    Step();
    Transform* flash = gun->weaponMuzzle->Find("MuzzleFlash");
    ASSERT_NE(flash, nullptr);
    // The flash is destroyed during the test, so it is held through a Ref, which turns false then;
    // the raw pointer would dangle.
    Ref<GameObject> flashObject = &flash->gameObject();
    StepSeconds(1.8);
    EXPECT_TRUE(flashObject);
    StepSeconds(0.4);
    EXPECT_FALSE(flashObject);
}

TEST_F(WeaponControllerTest, ManualGunsFireOnlyOnThePressAndChargeGunsOnTheRelease) {
    GunTuning manual = LockTestGun();
    manual.shootType = WeaponShootType::Manual;
    Build(manual);
    // Held without a fresh press must not fire a manual gun; the next call adds the press and
    // does.
    EXPECT_FALSE(gun->HandleShootInputs(false, true, false));
    EXPECT_TRUE(gun->HandleShootInputs(true, true, false));

    gun->shootType = WeaponShootType::Charge;
    gun->bulletsPerShot = 4;
    gun->maxChargeDuration = 1.0f;
    gun->ammoUsedOnStartCharge = 1.0f;
    gun->ammoUsageRateWhileCharging = 0.0f;
    // The manual shot was fired in this frame, and even a zero fire interval needs a new frame
    // before the gun accepts input again.
    Step();
    EXPECT_FALSE(gun->HandleShootInputs(true, true, false));
    EXPECT_TRUE(gun->isCharging);
    StepSeconds(0.45);
    const int before = pool->shootCount();
    // 0.45 of the one-second charge times four bullets is 1.8, which comes out as two.
    EXPECT_TRUE(gun->HandleShootInputs(false, false, true));
    EXPECT_FALSE(gun->isCharging);
    // Not quite half a charge of four bullets fires two.
    EXPECT_EQ(pool->shootCount(), before + 2);
}

}  // namespace
}  // namespace hf::testing
