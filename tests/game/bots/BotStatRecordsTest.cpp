/*
 * Checks how hero stat records are read from JSON and copied into a database component. One test
 * loads the shipped file, another parses a small inline text and applies it, and the parameterised
 * ones damage that same text in one place and expect a refusal. Parsing reports failure through
 * its result and an error string, and the tests require the caller's existing records to survive
 * it.
 */
#include "game/bots/BotStatRecords.h"

#include <gtest/gtest.h>

#include "game/bots/BotDatabase.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// A valid file with a single hero. The bad-file rows find their fragments in this exact text, so a
// change to its spacing, numbers or key order must be matched in those rows.
const char* kOneHero = R"({"heroes": [{"heroName": "rifle", "index": 0, "max_hp": 120, "damage": 9,
    "bulletCount": 12, "reloadTime": 2, "shootDelay": 0.25, "spread": 2, "ultiFillRate": 1, "isShotgun": false}]})";

TEST(BotStatRecordsTest, TheShippedFileHoldsFourHeroesInIndexOrder) {
    BotStatRecords records;
    std::string error;
    ASSERT_TRUE(BotStatRecords::Load(std::string(HEROFRONT_CONTENT_DIR) + "/bots.json", records, error)) << error;
    ASSERT_EQ(records.heroes.size(), 4u);
    // A hero's index must equal its position in the list.
    for (size_t i = 0; i < records.heroes.size(); ++i) EXPECT_EQ(records.heroes[i].index, static_cast<int>(i));
    EXPECT_EQ(records.heroes[1].heroName, "medusa");
    EXPECT_EQ(records.heroes[2].heroName, "leo");
}

using BotStatRecordsSceneTest = EngineFixture;

TEST_F(BotStatRecordsSceneTest, RecordsFillTheDatabaseComponentOfAHero) {
    BotStatRecords records;
    std::string error;
    ASSERT_TRUE(BotStatRecords::Parse(kOneHero, "bots.json", records, error)) << error;
    LoadEmpty();
    auto& database = scene().CreateGameObject("Record").AddComponent<BotDatabase>();
    ASSERT_TRUE(records.ApplyTo(0, database));
    EXPECT_EQ(database.heroName, "rifle");
    EXPECT_FLOAT_EQ(database.max_hp, 120.0f);
    EXPECT_FLOAT_EQ(database.shootDelay, 0.25f);
    EXPECT_FLOAT_EQ(database.bulletCount, 12.0f);
    // A value that differs from the 120 in the record, so a rejected call that still wrote
    // something would be noticed. Index 1 is one past the only hero and -1 is below the range.
    database.max_hp = 77.0f;
    EXPECT_FALSE(records.ApplyTo(1, database));
    EXPECT_FALSE(records.ApplyTo(-1, database));
    EXPECT_FLOAT_EQ(database.max_hp, 77.0f) << "an unknown hero leaves the record alone";
}

// One edit of the valid text: the first occurrence of from becomes to, and the error must contain
// named.
struct BadCase {
    std::string from;
    std::string to;
    std::string named;
};

class BadBotFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadBotFile, ABadFileIsRefusedNamingTheFileAndTheField) {
    std::string text = kOneHero;
    const BadCase c = GetParam();
    const auto at = text.find(c.from);
    // Stops a row whose fragment no longer occurs in the text, as replacing at npos would throw.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    BotStatRecords records;
    // Two placeholder heroes, a count the one-hero text could not produce. Still finding two
    // afterwards shows that the failed parse left the output alone.
    records.heroes.resize(2);
    std::string error;
    EXPECT_FALSE(BotStatRecords::Parse(text, "bots.json", records, error));
    EXPECT_NE(error.find("bots.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_EQ(records.heroes.size(), 2u) << "nothing replaced on failure";
}

// Most rows break one field and expect its name in the error. The heroes row turns that key into a
// number and moves the array under another key, so the text stays valid JSON. The last row drops a
// comma, which breaks the syntax itself, so only the file name can be expected.
INSTANTIATE_TEST_SUITE_P(Fields, BadBotFile,
                         ::testing::Values(BadCase{"\"max_hp\": 120", "\"max_hp\": 0", "max_hp"},
                                           BadCase{"\"bulletCount\": 12", "\"bulletCount\": 0", "bulletCount"},
                                           BadCase{"\"index\": 0", "\"index\": 3", "index"},
                                           BadCase{"\"isShotgun\": false", "\"isShotgun\": 0", "isShotgun"},
                                           BadCase{"\"spread\": 2", "\"spread\": -1", "spread"},
                                           BadCase{"\"heroName\": \"rifle\"", "\"heroName\": \"\"", "heroName"},
                                           BadCase{"{\"heroes\": [", "{\"heroes\": 5, \"x\": [", "heroes"},
                                           BadCase{"\"damage\": 9,", "\"damage\": 9", "bots.json"}));

// Upper bounds, checked as doubles before the narrowing to float.
INSTANTIATE_TEST_SUITE_P(UpperBounds, BadBotFile,
                         ::testing::Values(BadCase{"\"spread\": 2", "\"spread\": 1e300", "spread must be a number from 0 to 180"},
                                           BadCase{"\"max_hp\": 120", "\"max_hp\": 1e39", "max_hp"},
                                           BadCase{"\"damage\": 9", "\"damage\": 100001", "damage"},
                                           BadCase{"\"bulletCount\": 12", "\"bulletCount\": 1001", "bulletCount"},
                                           BadCase{"\"reloadTime\": 2", "\"reloadTime\": 61", "reloadTime"},
                                           BadCase{"\"shootDelay\": 0.25", "\"shootDelay\": 1e20", "shootDelay"},
                                           BadCase{"\"ultiFillRate\": 1", "\"ultiFillRate\": 1e9", "ultiFillRate"}));

}  // namespace
}  // namespace hf::testing
