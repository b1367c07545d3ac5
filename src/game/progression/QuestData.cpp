/*
 * Reads the quest and statistics files, checking their numbers before the caller's record is
 * filled. Both readers go through ReadChecked, which loads the text, has the parsed JSON judged by
 * the bounds of that file, and then converts the text into the record. A failure at any step gives
 * false and a reason that starts with the path.
 */
#include "game/progression/QuestData.h"

#include <limits>

#include "platform/storage/Files.h"
#include "platform/storage/JsonBounds.h"

namespace hf {
namespace {

// Kept in 64 bits so that a number of the file is compared before it is narrowed to int32_t:
// 2147483648 is refused instead of wrapping to a negative count.
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
// Far above what a drawn quest holds (10 to 50 kills, 10 to 120 coins, no gems), far below
// anything that could wrap a balance.
constexpr int64_t kMaxCondition = 1000;
constexpr int64_t kMaxCoinReward = 1000;
constexpr int64_t kMaxGemReward = 100;
constexpr int64_t kMaxIndex = 1000;
// Statistics: a handful of named counters, each a count from 0 up.
constexpr size_t kMaxStats = 100;
constexpr size_t kMaxStatName = 64;

// The result is false on every call, so a caller can fill in the reason and leave in one return
// statement, also behind `||`.
bool Fail(std::string& error, const std::string& path, const std::string& why) {
    error = path + ": " + why;
    return false;
}

template <class Record, class Check>
bool ReadChecked(const std::string& path, Record& out, std::string& error, Check&& check) {
    std::string why;
    const auto text = Files::ReadAllText(path, &why);
    if (!text) return Fail(error, path, why);
    const auto parsed = JsonUtility::Parse(*text, &why);
    // Text that does not parse skips the bounds and goes on to FromJson, whose refusal then
    // supplies the reason.
    if (parsed && !check(*parsed, why)) return Fail(error, path, why);
    return JsonUtility::FromJson(*text, out, &why) || Fail(error, path, why);
}

// The lengths are checked first, which limits the loops below to 100 entries. That the two lists
// match in length is not checked here: StatsManager::ReadFile does it.
bool StatsWithinBounds(const Json& root, std::string& why) {
    if (!JsonBounds::List(root, "stat_names", kMaxStats, why) || !JsonBounds::List(root, "stat_data", kMaxStats, why)) {
        return false;
    }
    if (const auto data = root.find("stat_data"); data != root.end() && data->is_array()) {
        for (size_t i = 0; i < data->size(); ++i) {
            if (!JsonBounds::Whole((*data)[i], 0, kInt32Max, "stat_data[" + std::to_string(i) + "]", why)) return false;
        }
    }
    if (const auto names = root.find("stat_names"); names != root.end() && names->is_array()) {
        for (size_t i = 0; i < names->size(); ++i) {
            const Json& n = (*names)[i];
            // Counts bytes, not characters: a name of 64 bytes passes, one of 65 fails. An entry
            // that is not a string is passed over here.
            if (n.is_string() && n.get_ref<const std::string&>().size() > kMaxStatName) {
                why = "stat_names[" + std::to_string(i) + "] is longer than " + std::to_string(kMaxStatName) + " bytes";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// A condition starts at 1 because Quest::Completed is false for a target of 0, so such a quest
// could not be finished.
bool ReadQuestFile(const std::string& path, QuestData& out, std::string& error) {
    return ReadChecked(path, out, error, [](const Json& root, std::string& why) {
        return JsonBounds::Check(root,
                                 {{"quest_index", 0, kMaxIndex},
                                  {"index", 0, kMaxIndex},
                                  {"additional_index", -1, kMaxIndex},
                                  {"coinReward", 0, kMaxCoinReward},
                                  {"gemReward", 0, kMaxGemReward},
                                  {"itemRewardIndex", 0, kMaxIndex},
                                  {"capsuleRewardIndex", 0, kMaxIndex},
                                  {"condition", 1, kMaxCondition},
                                  {"stat_first", 0, kInt32Max},
                                  {"stat_last", 0, kInt32Max}},
                                 why);
    });
}

bool ReadStatsFile(const std::string& path, StatsData& out, std::string& error) {
    return ReadChecked(path, out, error, StatsWithinBounds);
}

}  // namespace hf
