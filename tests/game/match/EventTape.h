#pragma once
// Records the match event log of a test into a temporary file and reads it back as JSON
// objects, so a test can ask what a component told the log. Resets the log when it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/match/MatchEvents.h"
#include "platform/storage/TempFolder.h"

namespace hf::testing {

class EventTape {
public:
    EventTape() {
        std::string error;
        EXPECT_TRUE(MatchEvents::Open(folder_ / "events.jsonl", error)) << error;
    }
    ~EventTape() { MatchEvents::Reset(); }
    EventTape(const EventTape&) = delete;
    EventTape& operator=(const EventTape&) = delete;

    // Every event so far, or those of one type.
    std::vector<nlohmann::json> Events(const std::string& type = "") const {
        std::vector<nlohmann::json> out;
        std::istringstream in(ReadBytes(folder_ / "events.jsonl"));
        for (std::string line; std::getline(in, line);) {
            nlohmann::json e = nlohmann::json::parse(line);
            if (type.empty() || e["event"] == type) out.push_back(std::move(e));
        }
        return out;
    }
    // The types of every event so far, in order, among `types` when given.
    std::vector<std::string> Types(const std::vector<std::string>& types = {}) const {
        std::vector<std::string> out;
        for (const auto& e : Events()) {
            const std::string type = e["event"];
            if (types.empty() || std::find(types.begin(), types.end(), type) != types.end()) out.push_back(type);
        }
        return out;
    }

private:
    TempFolder folder_;
};

}  // namespace hf::testing
