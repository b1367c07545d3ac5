// The equipped primary gun as the match carries it.
#include "game/progression/EquippedGun.h"

#include <gtest/gtest.h>

#include "game/progression/PrefKeys.h"
#include "game/progression/Roster.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Provides a small roster and hero catalog with round numbers, so the expected ratios can be
// worked out by hand.
class EquippedGunTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Keeps the preferences in memory for the test; TearDown closes them before the engine
        // goes down.
        PlayerPrefs::UseMemoryStore();
        roster.primary = {{"Base", 50, 40, 20, 0}, {"Fast", 100, 20, 40, 300}, {"Heavy", 25, 80, 10, 500}};
        HeroEntry hero;
        hero.gun.delayBetweenShots = 0.2f;
        hero.gun.maxAmmo = 30.0f;
        hero.gun.ammoReloadRate = 6.0f;
        hero.gun.name = "Rifle";
        hero.damage = 10.0f;
        // Two entries, so arming just the first hero would be noticed.
        heroes.heroes = {hero, hero};
    }
    void TearDown() override {
        PlayerPrefs::Close();
        EngineFixture::TearDown();
    }
    Roster roster;
    HeroCatalog heroes;
};

TEST_F(EquippedGunTest, TheGunSetsEveryHerosFireRateDamageAndMagazineByItsStatsAgainstTheFirstGun) {
    struct Case {
        int32_t equipped;
        bool bought;
        const char* name;
        float delay, damage, ammo, reload;
    };
    // Stats count as ratios to the first gun. Fast has 100 against 50, so the delay of 0.2 is
    // halved; 20 against 40 halves the damage of 10, and 40 against 20 doubles the 30 rounds. The
    // reload rate grows with them, from 6 to 12.
    const Case cases[] = {
        {0, false, "Base", 0.2f, 10.0f, 30.0f, 6.0f},    // the first gun leaves every hero as tuned
        {1, true, "Fast", 0.1f, 5.0f, 60.0f, 12.0f},     // twice the rate, half the damage, twice the rounds
        {2, true, "Heavy", 0.4f, 20.0f, 15.0f, 3.0f},
        {2, false, "Base", 0.2f, 10.0f, 30.0f, 6.0f},    // equipped but never bought: not carried
        {7, true, "Base", 0.2f, 10.0f, 30.0f, 6.0f},     // outside the list: not carried
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equipped);
        // Without this, a gun bought in an earlier case would still count as bought, and the
        // fourth case depends on gun 2 not being owned.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(prefs::primary, c.equipped);
        if (c.bought) PlayerPrefs::SetInt(prefs::PrimaryGunKey(c.equipped), 1);
        LogCapture log;
        const EquippedGun gun = EquippedGun::Primary(roster);
        EXPECT_EQ(gun.name, c.name);
        // The warning belongs to a fallback: the first gun is carried although another index was
        // stored. Index 0 is valid without a purchase and gives no warning.
        EXPECT_EQ(log.Contains("Equipped primary gun", LogLevel::Warning), std::string(c.name) == "Base" && c.equipped != 0);
        // Arm must leave its argument as it was. The same heroes go into the next case, where
        // altered values would multiply up.
        const HeroCatalog armed = gun.Arm(heroes);
        for (const HeroEntry& h : armed.heroes) {
            EXPECT_FLOAT_EQ(h.gun.delayBetweenShots, c.delay);
            EXPECT_FLOAT_EQ(h.damage, c.damage);
            EXPECT_FLOAT_EQ(h.gun.maxAmmo, c.ammo);
            EXPECT_FLOAT_EQ(h.gun.ammoReloadRate, c.reload);
        }
    }
}

}  // namespace
}  // namespace hf::testing
