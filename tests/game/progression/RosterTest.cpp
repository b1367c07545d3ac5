// The menu's tuning file: the shipped one loads, and each kind of damage names its field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/player/HeroCatalog.h"
#include "game/progression/Roster.h"
#include "platform/storage/JsonUtility.h"

namespace hf {
namespace {

namespace fs = std::filesystem;

// A size check alone would pass with wrong contents, so hero 0 and the first gun are also checked:
// both have to cost nothing for a new player to start.
TEST(RosterTest, TheShippedRosterHasFourHeroesTenUpgradePricesAndRisingLevels) {
    Roster r;
    std::string error;
    ASSERT_TRUE(Roster::Load(std::string(HEROFRONT_CONTENT_DIR) + "/roster.json", r, error)) << error;
    EXPECT_EQ(r.heroes.size(), 4u);
    EXPECT_EQ(r.heroes[0].key, 0) << "hero 0 is owned from the first launch";
    EXPECT_EQ(r.upgradePrices.size(), 10u);
    EXPECT_FALSE(r.primary.empty());
    EXPECT_FALSE(r.secondary.empty());
    EXPECT_EQ(r.levelPrizes.size(), r.levelStages.size()) << "a prize for every level";
    EXPECT_EQ(r.primary[0].price, 0) << "the starting gun is free";
}

// Each case damages one field of an otherwise good roster, so a refusal can come only from that
// field. The error must contain both the field's name and the file's path.
TEST(RosterTest, EachDamagedFieldStopsTheLoadAndIsNamed) {
    // The shipped text is read once and parsed again for each case, so damage from one case never
    // carries into the next.
    const std::string shipped = [] {
        std::ifstream in(std::string(HEROFRONT_CONTENT_DIR) + "/roster.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    struct Case {
        // A JSON pointer to the value to replace, such as /heroes/1/price; list positions count
        // from 0, as they do in the expected message heroes[1].price.
        const char* pointer;
        Json value;
        const char* named;
    };
    const std::vector<Case> cases = {
        {"/heroes/1/price", -5, "heroes[1].price"},
        {"/heroes/0/hp", 1e12, "heroes[0].hp"},
        {"/heroes/2/rarity", 9, "heroes[2].rarity has no entry in rarityNames"},
        {"/heroes/0/upgradeIncrease", Json::array({1, 2}), "heroes[0].upgradeIncrease"},
        {"/upgradePrices", Json::array({1, 2, 3}), "upgradePrices"},
        {"/levelStages/3", 10, "levelStages must rise"},
        {"/guns/primary/0/damage", "lots", "guns.primary[0].damage"},
        {"/heroes/3/name", "", "heroes[3].name"},
        {"/levelPrizes/2/coins", -1, "levelPrizes[2].coins"},
        {"/levelPrizes", Json::array({Json::object()}), "levelPrizes must be a list of 16 to 16 entries"},
    };
    // The process id keeps test processes that run at the same time from overwriting each other's
    // file.
    const fs::path file = fs::temp_directory_path() / ("herofront-roster-" + std::to_string(::getpid()) + ".json");
    for (const Case& c : cases) {
        Json doc = *JsonUtility::Parse(shipped);
        doc[Json::json_pointer(c.pointer)] = c.value;
        // The unnamed stream closes at the end of this statement, which flushes the text to disk
        // before Load reads it. Opening it also empties the file left by the previous case.
        std::ofstream(file) << doc.dump();
        Roster r;
        // One blank hero marks the roster as old: a load that cleared it would leave 0 heroes and
        // one that filled it would leave 4, so a size of 1 shows it was not touched.
        r.heroes.push_back({});
        std::string error;
        EXPECT_FALSE(Roster::Load(file.string(), r, error)) << c.pointer;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_NE(error.find(file.string()), std::string::npos) << "the file is named";
        EXPECT_EQ(r.heroes.size(), 1u) << "a failed load leaves the old roster";
    }
    fs::remove(file);
}

}  // namespace
}  // namespace hf

namespace hf {
namespace {

// The hero screen's card shows a new hero's health and damage a shot as the match plays them:
// the card comes from the roster, the match from the hero catalogue, so the two must agree.
TEST(RosterTest, EveryHeroCardShowsTheHealthAndShotDamageOfTheMatch) {
    Roster roster;
    HeroCatalog catalog;
    std::string error;
    ASSERT_TRUE(Roster::Load(std::string(HEROFRONT_CONTENT_DIR) + "/roster.json", roster, error)) << error;
    ASSERT_TRUE(HeroCatalog::Load(std::string(HEROFRONT_CONTENT_DIR) + "/heroes.json", catalog, error)) << error;
    // The loop uses one index for both lists, so a difference in length has to end the test here.
    ASSERT_EQ(roster.heroes.size(), catalog.heroes.size());
    for (size_t i = 0; i < roster.heroes.size(); ++i) {
        const HeroEntry& match = catalog.heroes[i];
        EXPECT_EQ(roster.heroes[i].hp, static_cast<int32_t>(match.data.maxHp)) << match.name;
        // The multiplication comes before the cast, which drops the fraction: 7.5 damage with 4
        // bullets gives 30, while casting first would give 28.
        EXPECT_EQ(roster.heroes[i].damage, static_cast<int32_t>(match.damage * static_cast<float>(match.gun.bulletsPerShot)))
            << match.name;
    }
}

}  // namespace
}  // namespace hf
