/*
 * Loads hero definitions from JSON, once from the shipped file and otherwise from a small text in
 * the test, and checks the values read and the errors given. Hero() supplies a valid one-hero file
 * with at most one piece of text swapped, so each bad case differs from a good file in one place.
 * A refused file must name itself and the field at fault and leave the catalog untouched.
 */
#include "game/player/HeroCatalog.h"

#include <gtest/gtest.h>

#include <string>

namespace hf::testing {
namespace {

TEST(HeroCatalogTest, TheShippedFileHoldsFourHeroesWithTheirShotSounds) {
    HeroCatalog catalog;
    std::string error;
    ASSERT_TRUE(HeroCatalog::Load(std::string(HEROFRONT_CONTENT_DIR) + "/heroes.json", catalog, error)) << error;
    // Tied to the shipped content: adding, removing or reordering heroes there means updating
    // these checks. The bullet tables and the hero data must have one entry for each hero.
    ASSERT_EQ(catalog.heroes.size(), 4u);
    EXPECT_EQ(catalog.heroes[1].name, "medusa");
    EXPECT_EQ(catalog.heroes[2].name, "leo");
    EXPECT_EQ(catalog.heroes[0].gun.shotClip, "shot_rifle");
    const BulletTables t = catalog.bulletTables();
    EXPECT_EQ(t.damages.size(), 4u);
    EXPECT_EQ(t.correction.size(), 4u);
    EXPECT_EQ(catalog.heroData().size(), 4u);
}

std::string Hero(const std::string& replaceFrom = "", const std::string& replaceTo = "") {
    std::string hero = R"({"heroes": [{"name": "A", "maxHp": 150, "totalFill": 100, "usagePerSec": 10,
      "gun": {"name": "Rifle", "shootType": "Automatic", "delayBetweenShots": 0.1, "bulletSpreadAngle": 1,
              "bulletsPerShot": 1, "recoilForce": 0.2, "aimZoomRatio": 0.7, "ammoReloadRate": 4,
              "lockReloadRate": 3, "ammoReloadDelay": 0.5, "maxAmmo": 20, "shotClip": "shot_rifle",
              "barrelLength": 0.5, "color": "#334455"},
      "bullet": {"damage": 18, "radius": 0.05, "speed": 90, "gravity": 0, "correction": 10}}]})";
    // The text to replace must occur in the JSON exactly, spaces included; otherwise find()
    // returns npos and replace() throws. Only the first occurrence is changed.
    if (!replaceFrom.empty()) hero.replace(hero.find(replaceFrom), replaceFrom.size(), replaceTo);
    return hero;
}

TEST(HeroCatalogTest, AHandWrittenHeroIsReadFieldByField) {
    HeroCatalog catalog;
    std::string error;
    ASSERT_TRUE(HeroCatalog::Parse(Hero(), "heroes.json", catalog, error)) << error;
    const HeroEntry& h = catalog.heroes.at(0);
    EXPECT_FLOAT_EQ(h.data.maxHp, 150.0f);
    EXPECT_EQ(h.gun.shootType, WeaponShootType::Automatic);
    EXPECT_FLOAT_EQ(h.gun.maxAmmo, 20.0f);
    // The correction stands in the "bullet" object of the file but is kept on the hero entry
    // itself.
    EXPECT_FLOAT_EQ(h.correction, 10.0f);
}

struct BadCase {
    std::string from, to, named;
};

TEST(HeroCatalogTest, ABadFileIsRefusedNamingTheFileAndTheField) {
    // Each edit leaves valid JSON, so it is the field check that refuses it. Removing maxHp takes
    // its comma along, and the last case empties "heroes" while moving the old list under "x" so
    // that the brackets still match.
    const BadCase cases[] = {
        {"\"maxHp\": 150", "\"maxHp\": -5", "heroes[0].maxHp"},
        {"\"maxHp\": 150,", "", "heroes[0].maxHp is missing"},
        {"\"Automatic\"", "\"Burst\"", "heroes[0].gun.shootType"},
        {"\"bulletsPerShot\": 1", "\"bulletsPerShot\": 1.5", "heroes[0].gun.bulletsPerShot"},
        {"\"speed\": 90", "\"speed\": \"fast\"", "heroes[0].bullet.speed"},
        {"\"#334455\"", "\"mauve-ish\"", "heroes[0].gun.color"},
        {"{\"heroes\": [", "{\"heroes\": [], \"x\": [", "\"heroes\" must be a non-empty list"},
    };
    for (const BadCase& c : cases) {
        HeroCatalog catalog;
        // Two placeholder entries, so that a parser that cleared or filled the catalog before
        // failing would be noticed.
        catalog.heroes.resize(2);
        std::string error;
        EXPECT_FALSE(HeroCatalog::Parse(Hero(c.from, c.to), "content/heroes.json", catalog, error)) << c.named;
        EXPECT_NE(error.find("content/heroes.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(catalog.heroes.size(), 2u) << "a refused file leaves the catalog as it was";
    }
}

}  // namespace
}  // namespace hf::testing
