#pragma once
// The records of the quest files ("/Quest<n>.json") and the statistics file ("/stats.json"),
// with their JSON members in file order.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/JsonUtility.h"

namespace hf {

struct QuestData {
    int32_t quest_index = 0;
    int32_t index = 0;
    int32_t additional_index = 0;
    int32_t coinReward = 0;
    int32_t gemReward = 0;
    int32_t itemRewardIndex = 0;
    int32_t capsuleRewardIndex = 0;
    int32_t condition = 0;
    // Written empty: a quest keeps its statistic's starting value elsewhere.
    std::string stat_name;
    int32_t stat_first = 0;
    int32_t stat_last = 0;
};
HF_JSON_RECORD(QuestData, quest_index, index, additional_index, coinReward, gemReward, itemRewardIndex,
               capsuleRewardIndex, condition, stat_name, stat_first, stat_last)

// Parallel lists: stat_data[k] is the value of the statistic stat_names[k].
struct StatsData {
    std::vector<std::string> stat_names;
    std::vector<int32_t> stat_data;
};
HF_JSON_RECORD(StatsData, stat_names, stat_data)

// The files as the game reads them: JsonUtility::ReadFile, with every number checked against
// its bounds first (QuestData.cpp). False, with the reason naming the file and the member, when
// the file is missing, malformed or holds a number out of bounds: then it is damaged.
bool ReadQuestFile(const std::string& path, QuestData& out, std::string& error);
bool ReadStatsFile(const std::string& path, StatsData& out, std::string& error);

}  // namespace hf
