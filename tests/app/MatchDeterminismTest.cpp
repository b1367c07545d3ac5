// A match played twice in one process with one seed writes the same event log byte for byte,
// and the log, read as a player would, adds up to the match: every point on the scoreboard is
// a kill in the log, every respawn follows a death.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/storage/TempFolder.h"

namespace hf::testing {
namespace {

// Every match mode that has a scene of its own.
const char* const kModeScenes[] = {"tdm"};

std::string PlayInProcess(const std::string& scene, const std::string& dataDir, const std::string& log) {
    const std::vector<std::string> args = {"herofront", "--headless", "--autoplay", "--scene", scene, "--seconds",
                                           "15", "--seed", "11", "--data-dir", dataDir, "--events", log};
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    EXPECT_EQ(RunApp(static_cast<int>(argv.size()), argv.data()), 0);
    return ReadBytes(log);
}

std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Kills credited to each side must equal the last scores; a respawn or revive needs a death first.
void ExpectTheLogTellsTheMatch(const std::vector<nlohmann::json>& events, const std::string& scene) {
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front()["event"], "match_start") << scene;
    EXPECT_EQ(events.front()["seed"], 11) << scene;
    std::map<std::string, int> killsBySide;
    std::map<std::string, int> down;  // deaths not yet followed by a return to play
    int blue = 0;
    int red = 0;
    double last = 0.0;
    for (const auto& e : events) {
        const double t = e["t"].get<double>();
        EXPECT_GE(t, last) << scene << ": times never go back";
        last = t;
        const std::string type = e["event"];
        if (type == "kill") {
            killsBySide[e["killer_side"]] += 1;
            down[e["victim"]] += 1;
        } else if (type == "respawn" || type == "revive") {
            EXPECT_GT(down[e["name"]], 0) << scene << ": " << e.dump();
            down[e["name"]] -= 1;
        } else if (type == "score") {
            blue = e["blue"];
            red = e["red"];
        }
    }
    EXPECT_GT(killsBySide["Blue"] + killsBySide["Red"], 0) << scene << ": somebody fell in 15 s";
    EXPECT_EQ(killsBySide["Blue"], blue) << scene;
    EXPECT_EQ(killsBySide["Red"], red) << scene;
}

TEST(MatchDeterminismTest, EachModePlaysTheSameLogTwiceInOneProcessAndTheLogAddsUp) {
    for (const char* scene : kModeScenes) {
        TempFolder first;
        TempFolder second;
        const std::string a = PlayInProcess(scene, first.path(), first / "events.jsonl");
        const std::string b = PlayInProcess(scene, second.path(), second / "events.jsonl");
        EXPECT_EQ(a, b) << scene;
        ExpectTheLogTellsTheMatch(Lines(a), scene);
    }
}

}  // namespace
}  // namespace hf::testing
