// The difficulty table of bots.json, the stored level, and what a level sets on the spawner.
#include "game/bots/BotDifficulty.h"

#include <gtest/gtest.h>

#include "game/bots/EnemyManager.h"
#include "game/progression/PrefKeys.h"
#include "platform/storage/ContentFile.h"
#include "platform/storage/JsonUtility.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// ASSERT macros need a void function, so a failed read is recorded with EXPECT and an empty object
// is returned. Callers then get text that parses as JSON but holds no table.
std::string ShippedText() {
    std::string error;
    const auto text = ContentFile::ReadText(std::string(HEROFRONT_CONTENT_DIR) + "/bots.json", error);
    EXPECT_TRUE(text) << error;
    return text.value_or("{}");
}

// Damage and reaction time must change strictly at both steps. Aim error and turning speed are
// compared between easy and hard alone, so normal may equal either of them.
TEST(BotDifficultyTest, TheShippedLevelsGrowHarderFromEasyToHard) {
    BotDifficulty d;
    std::string error;
    ASSERT_TRUE(BotDifficulty::Parse(ShippedText(), "bots.json", d, error)) << error;
    const auto& easy = d.For(BotDifficulty::Easy);
    const auto& normal = d.For(BotDifficulty::Normal);
    const auto& hard = d.For(BotDifficulty::Hard);
    EXPECT_LT(easy.damageMultiplier, normal.damageMultiplier);
    EXPECT_LT(normal.damageMultiplier, hard.damageMultiplier);
    EXPECT_GT(easy.reactionTime, normal.reactionTime);
    EXPECT_GT(normal.reactionTime, hard.reactionTime);
    EXPECT_GT(easy.aimError, hard.aimError);
    EXPECT_LT(easy.rotSpeed, hard.rotSpeed);
}

TEST(BotDifficultyTest, ABadTableIsRefusedWithTheFileAndFieldNamed) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*edit)(Json&);
        const char* named;
    };
    // The cases cover the table, a level and a field, each missing or of the wrong kind, and
    // numbers outside their limits. 1e300 is a valid JSON number but far beyond the largest float,
    // about 3.4e38, so it must be refused before it is narrowed.
    const Case cases[] = {
        {"no table", [](Json& j) { j.erase("difficulty"); }, "bots.json: \"difficulty\""},
        {"a level missing", [](Json& j) { j["difficulty"].erase("hard"); }, "difficulty.hard is missing"},
        {"a field missing", [](Json& j) { j["difficulty"]["easy"].erase("aimError"); }, "difficulty.easy.aimError"},
        {"past its bound", [](Json& j) { j["difficulty"]["normal"]["reactionTime"] = 60; }, "difficulty.normal.reactionTime"},
        {"below its bound", [](Json& j) { j["difficulty"]["hard"]["checkDelay"] = 0; }, "difficulty.hard.checkDelay"},
        {"no delay", [](Json& j) { j["difficulty"]["hard"]["delayMultiplier"] = 0; }, "difficulty.hard.delayMultiplier"},
        {"a share over 1", [](Json& j) { j["difficulty"]["easy"]["retreatHp"] = 1.5; }, "difficulty.easy.retreatHp"},
        {"huge", [](Json& j) { j["difficulty"]["easy"]["strafe"] = 1e300; }, "difficulty.easy.strafe"},
        {"no number", [](Json& j) { j["difficulty"]["easy"]["rotSpeed"] = "fast"; }, "difficulty.easy.rotSpeed"},
        {"no object", [](Json& j) { j["difficulty"]["normal"] = 3; }, "difficulty.normal must be an object"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy of the shipped table, so one edit cannot hide behind
        // another.
        Json j = Json::parse(ShippedText());
        c.edit(j);
        BotDifficulty d;
        // A marker in the first level. If Parse wrote levels as it read them, a fault found later,
        // such as in hard, would already have overwritten it; the table has to be accepted whole
        // before anything is stored.
        d.levels[0].aimError = 123.0f;
        std::string error;
        EXPECT_FALSE(BotDifficulty::Parse(j.dump(), "bots.json", d, error)) << c.what;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.what << ": " << error;
        EXPECT_FLOAT_EQ(d.levels[0].aimError, 123.0f) << c.what << ": a refused table changes nothing";
    }
}

TEST(BotDifficultyTest, NamesReadBackAndOnlyTheThreeAreLevels) {
    for (BotDifficulty::Level level : {BotDifficulty::Easy, BotDifficulty::Normal, BotDifficulty::Hard}) {
        BotDifficulty::Level read = BotDifficulty::Normal;
        ASSERT_TRUE(BotDifficulty::FromName(BotDifficulty::Name(level), read));
        EXPECT_EQ(read, level);
    }
    BotDifficulty::Level read = BotDifficulty::Hard;
    // Names match exactly: a capital letter or a trailing space is enough for refusal, and the
    // output keeps the value it had.
    for (const char* bad : {"", "Easy", "insane", "normal "}) {
        EXPECT_FALSE(BotDifficulty::FromName(bad, read)) << bad;
        EXPECT_EQ(read, BotDifficulty::Hard) << bad;
    }
}

TEST(BotDifficultyTest, AnAbsentOrBrokenStoredLevelPlaysNormal) {
    // Prefs go to memory, so the test starts with no stored level and leaves the player's real
    // settings alone.
    PlayerPrefs::UseMemoryStore();
    EXPECT_EQ(BotDifficulty::Stored(), BotDifficulty::Normal) << "absent means normal";
    BotDifficulty::Store(BotDifficulty::Hard);
    EXPECT_EQ(BotDifficulty::Stored(), BotDifficulty::Hard);
    // These are written past Store, as a damaged file might hold them. Reading falls back to
    // normal without repairing the entry, so Stored stays a pure read.
    for (int32_t bad : {3, -1, 1000}) {
        PlayerPrefs::SetInt(prefs::difficulty, bad);
        EXPECT_EQ(BotDifficulty::Stored(), BotDifficulty::Normal) << bad;
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::difficulty), bad) << "the stored value is left as it is";
    }
}

using BotDifficultySceneTest = EngineFixture;

// ApplyDifficulty copies the values onto the spawner. Each field gets a different number here, so
// two swapped assignments would show.
TEST_F(BotDifficultySceneTest, ALevelSetsTheSpawnersMultipliersAndSightAndTurning) {
    LoadEmpty();
    auto& manager = scene().CreateGameObject("Spawner").AddComponent<EnemyManager>();
    BotDifficulty::Values v;
    v.spreadMultiplier = 0.5f;
    v.damageMultiplier = 2.0f;
    v.delayMultiplier = 0.75f;
    v.checkDelay = 0.3f;
    v.rotSpeed = 9.0f;
    v.reactionTime = 0.25f;
    manager.ApplyDifficulty(BotDifficulty::Hard, v);
    EXPECT_EQ(manager.difficulty, BotDifficulty::Hard);
    EXPECT_FLOAT_EQ(manager.spreadMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(manager.damageMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(manager.delayMultiplier, 0.75f);
    EXPECT_FLOAT_EQ(manager.checkDelay, 0.3f);
    EXPECT_FLOAT_EQ(manager.rotSpeed, 9.0f);
    // Reaction time lands in the nested skill, while the multipliers, sight delay and turning
    // speed go to fields of the manager itself.
    EXPECT_FLOAT_EQ(manager.skill.reactionTime, 0.25f);
}

}  // namespace
}  // namespace hf::testing
