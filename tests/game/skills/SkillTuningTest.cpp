// content/skills.json: the shipped file reads, and a bad value is refused naming file and field.
#include "game/skills/SkillTuning.h"

#include <gtest/gtest.h>

#include <string>

namespace hf::testing {
namespace {

// A complete valid file that each bad case edits in one place. The edits search for exact pieces
// of this text, so changing its spacing or numbers means changing the table of cases too.
const std::string kGood = R"({"leoExtraDamage": 10, "leoSprint": 1.5, "plaguePoison": 5, "toxicBag": {
  "redTeamTag": "PoisonRed", "blueTeamTag": "PoisonBlue", "damage": 8, "gasSeconds": 6, "cloudRadius": 3.5,
  "force": 9, "botHero": 3, "botThrowRange": 18, "botCooldown": 12}})";

TEST(SkillTuningTest, TheShippedFileReads) {
    SkillTuning t;
    std::string error;
    ASSERT_TRUE(SkillTuning::Load(std::string(HEROFRONT_CONTENT_DIR) + "/skills.json", t, error)) << error;
    EXPECT_EQ(t.bag.blueTeamTag, "PoisonBlue");
    EXPECT_EQ(t.bag.redTeamTag, "PoisonRed");
    // Only the sign is checked for the shipped file, so its damage can be tuned freely; exact
    // numbers are compared against the fixed text below.
    EXPECT_GT(t.bag.damage, 0.0f);
    ASSERT_TRUE(SkillTuning::Parse(kGood, "skills.json", t, error)) << error;
    EXPECT_EQ(t.bag.botHero, 3);
    EXPECT_FLOAT_EQ(t.leoSprint, 1.5f);
}

// `from` must occur in the good text, or the replace would throw; `to` takes its place, and
// `named` is what the error has to mention.
struct BadCase {
    const char* from;
    const char* to;
    const char* named;
};

class SkillTuningBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(SkillTuningBadTest, ABadValueIsRefusedNamingTheFileAndTheField) {
    std::string text = kGood;
    text.replace(text.find(GetParam().from), std::string(GetParam().from).size(), GetParam().to);
    SkillTuning t;
    // A marker that neither the good text nor the edits contain. If parsing filled in some fields
    // before it failed, the valid damage of 8 would overwrite it.
    t.bag.damage = 77.0f;
    std::string error;
    EXPECT_FALSE(SkillTuning::Parse(text, "content/skills.json", t, error));
    EXPECT_NE(error.find("content/skills.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
    EXPECT_FLOAT_EQ(t.bag.damage, 77.0f) << "nothing of a bad file is used";
}

// Each row breaks one field. The last one removes the field together with its comma and space, so
// the text stays valid JSON and only the missing field can be the cause.
INSTANTIATE_TEST_SUITE_P(Fields, SkillTuningBadTest,
                         ::testing::Values(BadCase{"\"damage\": 8", "\"damage\": -1", "toxicBag.damage"},
                                           BadCase{"\"gasSeconds\": 6", "\"gasSeconds\": 600", "gasSeconds"},
                                           BadCase{"\"redTeamTag\": \"PoisonRed\"", "\"redTeamTag\": \"\"", "redTeamTag"},
                                           BadCase{"\"botHero\": 3", "\"botHero\": 2.5", "botHero"},
                                           BadCase{"\"leoSprint\": 1.5", "\"leoSprint\": 0.2", "leoSprint"},
                                           BadCase{"\"plaguePoison\": 5, ", "", "plaguePoison is missing"}));

}  // namespace
}  // namespace hf::testing
