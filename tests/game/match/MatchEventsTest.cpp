/*
 * Checks the match event log, which writes each event as one line of JSON, stamps it with game
 * time and keeps a running count and hash. The log is static state, so the fixture resets it
 * before and after each test. Most tests need no file and read the last line, the count or the
 * hash from memory; those that open one check that the file and the memory agree.
 */
#include "game/match/MatchEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/TempFolder.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class MatchEventsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadEmpty();
        MatchEvents::Reset();
    }
    void TearDown() override {
        MatchEvents::Reset();
        EngineFixture::TearDown();
    }
};

// Compares the raw text, because parsing would lose the field order and the number format. The
// float 12.3456 is rounded to 12.346, and 1 << 40 does not fit in 32 bits, so it shows that large
// integers are written whole.
TEST_F(MatchEventsTest, ALineHoldsTheTimeTheTypeAndTheFieldsInTheOrderGiven) {
    MatchEvents::Emit("kill", {{"killer", "Kaven"}, {"victim", std::string("Tomi")}, {"streak", 2},
                               {"head", true}, {"range", 12.3456f}, {"big", int64_t{1} << 40}});
    EXPECT_EQ(MatchEvents::lastLine(),
              R"({"t":0.000,"event":"kill","killer":"Kaven","victim":"Tomi","streak":2,"head":true,)"
              R"("range":12.346,"big":1099511627776})");
    MatchEvents::Emit("play_start");
    EXPECT_EQ(MatchEvents::lastLine(), R"({"t":0.000,"event":"play_start"})");
    EXPECT_EQ(MatchEvents::count(), 2);
}

TEST_F(MatchEventsTest, TimesAreGameSecondsSinceTheMatchBeganRoundedToTheMillisecond) {
    // These 30 frames come before BeginMatch() and must not count. The 90 after it make 1.5 s at
    // 60 frames a second.
    Step(30);
    MatchEvents::BeginMatch();
    Step(90);
    MatchEvents::Emit("spawn");
    EXPECT_EQ(nlohmann::json::parse(MatchEvents::lastLine())["t"].get<double>(), 1.5);
    // Parsing reads 1.5 and 1.500 as the same number, so the trailing zeros are looked for in the
    // text.
    EXPECT_NE(MatchEvents::lastLine().find("\"t\":1.500,"), std::string_view::npos) << MatchEvents::lastLine();
}

TEST_F(MatchEventsTest, MatchSecondsRunFromThePlayStartToTheFirstResult) {
    EXPECT_EQ(MatchEvents::matchSeconds(), 0.0) << "no play yet";
    Step(60);
    MatchEvents::MarkPlayStart();
    Step(120);
    // Frame times are added up, so the sum is compared with a small tolerance.
    EXPECT_NEAR(MatchEvents::matchSeconds(), 2.0, 1e-9) << "no result yet: the play so far";
    MatchEvents::MarkResult();
    Step(60);
    MatchEvents::MarkResult();
    EXPECT_NEAR(MatchEvents::matchSeconds(), 2.0, 1e-9) << "a later result does not move the end";
    MatchEvents::BeginMatch();
    EXPECT_EQ(MatchEvents::matchSeconds(), 0.0) << "a new match starts over";
}

TEST_F(MatchEventsTest, TextsAreEscapedSoEveryLineIsJson) {
    // Holds a quote, a backslash, a line break, a control byte and a two-byte UTF-8 character. A
    // raw line break would also split the event in two for a reader that goes line by line.
    const std::string name = "Bo \"the\" \\ \n\x01 \xc3\xa9";
    MatchEvents::Emit("spawn", {{"name", name}});
    const auto j = nlohmann::json::parse(MatchEvents::lastLine());
    EXPECT_EQ(j["name"], name);
    EXPECT_EQ(MatchEvents::lastLine().find('\n'), std::string_view::npos);
}

TEST_F(MatchEventsTest, RealsHaveThreeDecimalsAndNoNegativeZero) {
    struct Case {
        double value;
        const char* text;
    };
    // -0.0001 rounds to zero and must drop its sign, 599.9996 carries into the whole part, and
    // 1e12 must not switch to an exponent.
    const Case cases[] = {{0.0, "0.000"},   {-0.0001, "0.000"}, {2.0, "2.000"},        {-3.25, "-3.250"},
                          {1.0 / 3, "0.333"}, {599.9996, "600.000"}, {1e12, "1000000000000.000"}};
    for (const Case& c : cases) {
        // AppendReal() adds to the string it is given, so each case starts with an empty one.
        std::string out;
        MatchEvents::AppendReal(out, c.value);
        EXPECT_EQ(out, c.text) << c.value;
    }
    std::string inf;
    MatchEvents::AppendReal(inf, std::numeric_limits<double>::infinity());
    // JSON has no way to write infinity, so null stands in for it.
    EXPECT_EQ(inf, "null");
}

TEST_F(MatchEventsTest, TheHashIsFnv1aOfTheLogTextAndFollowsEveryEvent) {
    // With no events the hash is still the FNV starting value.
    EXPECT_EQ(MatchEvents::hash(), MatchEvents::kHashBasis);
    EXPECT_EQ(MatchEvents::hashHex(), "cbf29ce484222325");
    EXPECT_EQ(MatchEvents::HashText("a"), 0xaf63dc4c8601ec8cULL) << "the published FNV-1a 64 value of \"a\"";

    TempFolder folder;
    std::string error;
    ASSERT_TRUE(MatchEvents::Open(folder / "events.jsonl", error)) << error;
    MatchEvents::Emit("spawn", {{"name", "Kaven"}});
    const uint64_t afterOne = MatchEvents::hash();
    MatchEvents::Emit("respawn", {{"name", "Kaven"}});
    // Closed before reading, so that both lines are in the file. The hash stays readable
    // afterwards and covers the line breaks too, since it equals the hash of the whole text.
    MatchEvents::Close();
    const std::string text = ReadBytes(folder / "events.jsonl");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_EQ(MatchEvents::hash(), MatchEvents::HashText(text));
    EXPECT_NE(MatchEvents::hash(), afterOne);
    EXPECT_EQ(MatchEvents::hashHex().size(), 16u);
}

TEST_F(MatchEventsTest, WithoutAFileEventsAreStillCountedAndHashedTheSame) {
    // Emits the same two events with or without a file and returns the count and the hash. The two
    // calls below may be evaluated in either order, so each has to begin with an empty log, one
    // through Reset() and the other through Open().
    auto run = [](bool file, const std::string& path) {
        std::string error;
        if (file) {
            EXPECT_TRUE(MatchEvents::Open(path, error)) << error;
        } else {
            MatchEvents::Reset();
        }
        MatchEvents::Emit("spawn", {{"name", "Tomi"}, {"side", "Red"}});
        MatchEvents::Emit("kill", {{"killer", "Tomi"}});
        return std::make_pair(MatchEvents::count(), MatchEvents::hash());
    };
    TempFolder folder;
    EXPECT_EQ(run(false, ""), run(true, folder / "e.jsonl"));
    MatchEvents::Reset();
    EXPECT_EQ(MatchEvents::count(), 0);
    EXPECT_EQ(MatchEvents::hash(), MatchEvents::kHashBasis);
    EXPECT_FALSE(MatchEvents::writing());
}

// A failed Open() names the path in its error and leaves the log without a file, but events are
// still counted.
TEST_F(MatchEventsTest, AFileThatCannotBeOpenedIsReportedAndTheLogGoesOnWithoutIt) {
    std::string error;
    EXPECT_FALSE(MatchEvents::Open("/nonexistent-folder/events.jsonl", error));
    EXPECT_NE(error.find("/nonexistent-folder/events.jsonl"), std::string::npos) << error;
    EXPECT_FALSE(MatchEvents::writing());
    MatchEvents::Emit("spawn");
    EXPECT_EQ(MatchEvents::count(), 1);
}

}  // namespace
}  // namespace hf::testing
