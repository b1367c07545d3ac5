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
#include "platform/device/Screen.h"
#include "platform/storage/Storage.h"
#include "platform/storage/TempFolder.h"

namespace hf::testing {
namespace {

// Every match mode that has a scene of its own.
const char* const kModeScenes[] = {"tdm", "demolition", "deathmatch", "train", "zone"};

std::string PlayInProcess(const std::string& scene, const std::string& dataDir, const std::string& log) {
    // In payload both sides first walk to the wagon, so the first fight comes later.
    const std::string seconds = scene == "train" ? "30" : "15";
    const std::vector<std::string> args = {"herofront", "--headless", "--autoplay", "--scene", scene, "--seconds",
                                           seconds, "--seed", "11", "--data-dir", dataDir, "--events", log};
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    EXPECT_EQ(RunApp(static_cast<int>(argv.size()), argv.data()), 0);
    // The run leaves its store and data folder open as a program would at exit; the tests that
    // follow in this process must not find them (the folder is removed with the test).
    Storage::Stop();
    Application::SetPersistentDataPath("");
    return ReadBytes(log);
}

std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// What every mode's log must hold: times that never go back, a start with the seed, a return
// to play only after a death.
void ExpectAnOrderlyLog(const std::vector<nlohmann::json>& events, const std::string& scene) {
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front()["event"], "match_start") << scene;
    EXPECT_EQ(events.front()["seed"], 11) << scene;
    std::map<std::string, int> down;  // deaths not yet followed by a return to play
    double last = 0.0;
    int kills = 0;
    for (const auto& e : events) {
        const double t = e["t"].get<double>();
        EXPECT_GE(t, last) << scene << ": times never go back";
        last = t;
        const std::string type = e["event"];
        if (type == "kill") {
            kills += 1;
            down[e["victim"]] += 1;
        } else if (type == "respawn" || type == "revive") {
            EXPECT_GT(down[e["name"]], 0) << scene << ": " << e.dump();
            down[e["name"]] -= 1;
        }
    }
    EXPECT_GT(kills, 0) << scene << ": somebody fell in the run";
}

// Team deathmatch: kills credited to each side equal the last scores.
void ExpectKillsMakeTheScores(const std::vector<nlohmann::json>& events) {
    std::map<std::string, int> killsBySide;
    int blue = 0;
    int red = 0;
    for (const auto& e : events) {
        if (e["event"] == "kill") killsBySide[e["killer_side"]] += 1;
        if (e["event"] == "score") {
            blue = e["blue"];
            red = e["red"];
        }
    }
    EXPECT_EQ(killsBySide["Blue"], blue);
    EXPECT_EQ(killsBySide["Red"], red);
}

// Demolition: the eliminations told are the bots fallen so far.
void ExpectEliminationsCountTheFallen(const std::vector<nlohmann::json>& events) {
    int fallen = 0;
    int told = 0;
    for (const auto& e : events) {
        if (e["event"] == "kill" && e["victim_side"] == "Grey") fallen += 1;
        if (e["event"] == "eliminations_left") {
            EXPECT_EQ(e["eliminated"], fallen) << e.dump();
            EXPECT_EQ(e["left"].get<int>() + e["eliminated"].get<int>(), 9) << e.dump();
            told += 1;
        }
    }
    EXPECT_GT(told, 0);
}

// Free-for-all: a new leader holds exactly the kills the log gave it.
void ExpectLeadersHoldTheirKills(const std::vector<nlohmann::json>& events) {
    std::map<std::string, int> kills;
    int best = 0;
    int leaders = 0;
    for (const auto& e : events) {
        // Only a bot falling scores in the table; the player falling does not.
        if (e["event"] == "kill" && e["victim_side"] == "Grey") kills[e["killer"]] += 1;
        if (e["event"] == "leader") {
            EXPECT_EQ(e["score"], kills[e["name"]]) << e.dump();
            EXPECT_GT(e["score"].get<int>(), best) << "a leader passes the one before";
            best = e["score"];
            leaders += 1;
        }
    }
    EXPECT_GT(leaders, 0);
}

// Payload: it rolls toward the side with more members around it and stops when they are even.
void ExpectTheTrainFollowsTheMajority(const std::vector<nlohmann::json>& events) {
    int moves = 0;
    for (const auto& e : events) {
        const std::string type = e["event"];
        if (type != "train_start" && type != "train_stop" && type != "train_reverse") continue;
        const int lead = e["blue"].get<int>() - e["red"].get<int>();
        if (type == "train_stop") {
            EXPECT_EQ(lead, 0) << e.dump();
        } else {
            EXPECT_EQ(e["direction"] == "forward", lead > 0) << e.dump();
            EXPECT_NE(lead, 0) << e.dump();
        }
        moves += 1;
    }
    EXPECT_GT(moves, 0);
}

// Capture zone: the zone changes hands to a new side each time, and a hold's points are told
// for the side that held it.
void ExpectTheZoneChangesHandsInTurn(const std::vector<nlohmann::json>& events) {
    std::string holder = "none";
    int changes = 0;
    int bluePoints = 0;
    int blue = 0;
    for (const auto& e : events) {
        if (e["event"] == "zone_points") {
            EXPECT_EQ(e["side"], holder) << e.dump();
            EXPECT_GT(e["points"], 0) << e.dump();
            if (holder == "Blue") bluePoints += e["points"].get<int>();
        }
        if (e["event"] == "zone_control") {
            EXPECT_NE(e["side"], holder) << e.dump();
            holder = e["side"];
            changes += 1;
        }
        if (e["event"] == "score") blue = e["blue"];
    }
    EXPECT_GT(changes, 0);
    EXPECT_GE(blue, bluePoints) << "the blue score holds the zone's points";
}

void ExpectTheLogTellsTheMatch(const std::vector<nlohmann::json>& events, const std::string& scene) {
    ExpectAnOrderlyLog(events, scene);
    SCOPED_TRACE(scene);
    if (scene == "tdm") ExpectKillsMakeTheScores(events);
    if (scene == "demolition") ExpectEliminationsCountTheFallen(events);
    if (scene == "deathmatch") ExpectLeadersHoldTheirKills(events);
    if (scene == "train") ExpectTheTrainFollowsTheMajority(events);
    if (scene == "zone") ExpectTheZoneChangesHandsInTurn(events);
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
