// The declared result ends play for good: short headless matches by seed, read back from their
// event logs and summaries. Nothing kills or scores after the result event, and the summary
// tells the figures the result event told. The demolition seeds below end in a few game
// seconds, with a win and with losses by the hero's death while bots and poison still fight.
// scripts/mode-sweep checks the same over every mode and a range of seeds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/TempFolder.h"
#include "support/RunProcess.h"

namespace hf::testing {
namespace {

struct Played {
    nlohmann::json summary;
    std::vector<nlohmann::json> events;
};

Played Play(const std::string& args) {
    TempFolder folder;
    const std::string log = folder / "events.jsonl";
    const ProcessResult r = RunGame("--headless --autoplay " + args + " --data-dir " + (folder / "data") +
                                    " --events " + log);
    EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.err;
    Played played;
    const std::string last = LastLine(r.out);
    if (last.rfind("{\"summary\":", 0) == 0) played.summary = nlohmann::json::parse(last)["summary"];
    std::istringstream in(ReadBytes(log));
    for (std::string line; std::getline(in, line);) played.events.push_back(nlohmann::json::parse(line));
    return played;
}

// The result event, and every kill or score event that follows it.
void ExpectTheResultEndsPlay(const Played& p, const std::string& args) {
    SCOPED_TRACE(args);
    ASSERT_TRUE(p.summary.is_object()) << "no summary";
    const nlohmann::json* result = nullptr;
    std::vector<std::string> late;
    for (const auto& e : p.events) {
        if (!result && e["event"] == "result") {
            result = &e;
        } else if (result && (e["event"] == "kill" || e["event"] == "score")) {
            late.push_back(e.dump());
        }
    }
    ASSERT_NE(result, nullptr) << "no result declared";
    EXPECT_TRUE(late.empty()) << late.size() << " after the result, first: " << late.front();
    for (const char* key : {"result", "kills", "deaths", "blue", "red"}) {
        EXPECT_EQ(p.summary[key], (*result)[key]) << key;
    }
}

TEST(MatchResultTest, NothingKillsOrScoresAfterTheResultAndTheSummaryTellsTheResult) {
    for (const char* seed : {"1", "4", "6"}) {
        const std::string args = std::string("--scene demolition --seconds 25 --seed ") + seed;
        ExpectTheResultEndsPlay(Play(args), args);
    }
}

// Fewer bots than the nine eliminations: the match is won once every bot is out. The bots
// start apart and hold their fire at first, so the autopilot has to do some of the work.
TEST(MatchResultTest, ADemolitionWithThreeBotsEndsWithAResult) {
    const std::string args = "--scene demolition --bots 3 --seconds 60 --seed 1 --autoplay --difficulty easy";
    const Played p = Play(args);
    ExpectTheResultEndsPlay(p, args);
    EXPECT_EQ(p.summary["result"], "win");
    EXPECT_EQ(p.summary["demolition"]["eliminated"], 3);
}

}  // namespace
}  // namespace hf::testing
