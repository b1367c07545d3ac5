/*
 * Keeps named counters as two parallel lists and stores them as one JSON file. The component loads
 * the lists in Awake, answers from memory and rewrites the whole file on each SaveStat. The static
 * functions need no component: they read the file, change one counter and write it back, without
 * touching the lists of a component already loaded. The kill count also exists in the preference
 * store, and the higher of the two counts wins.
 */
#include "game/progression/StatsManager.h"

#include <algorithm>
#include <limits>

#include "game/progression/PrefKeys.h"
#include "game/progression/QuestData.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

namespace {
// Failure is logged here, so callers such as SaveStat may ignore the result.
bool Write(const std::string& path, const std::vector<std::string>& names, const std::vector<int32_t>& values) {
    StatsData record{names, values};
    std::string error;
    if (JsonUtility::WriteFile(path, record, &error)) return true;
    Log::Error("Statistics could not be saved: " + error);
    return false;
}
}  // namespace

// Fills the caller's lists only on success. After an absent or damaged file they keep what they
// held, which is how the scene's lists stay in force in LoadStats.
bool StatsManager::ReadFile(const std::string& path, std::vector<std::string>& names, std::vector<int32_t>& values) {
    if (!Files::Exists(path)) return false;
    StatsData record;
    std::string error;
    bool ok = ReadStatsFile(path, record, error);
    if (ok && record.stat_names.size() != record.stat_data.size()) {
        ok = false;
        error = path + ": stat_names and stat_data differ in length";
    }
    if (!ok) {
        // Moved away before anything is written, since the next Write goes to the same path and
        // would replace the damaged content.
        const auto aside = Files::SetAside(path);
        Log::Error("Damaged statistics file (" + error + ") kept as " + aside.value_or("(could not be moved)") +
                   "; counting starts afresh");
        return false;
    }
    names = std::move(record.stat_names);
    values = std::move(record.stat_data);
    return true;
}

void StatsManager::Awake() {
    if (Application::persistentDataPath().empty()) return;  // no data folder: the scene's lists stand
    dir = Application::persistentDataPath() + kFileName;
    LoadStats();
}

// The file has to be read first, because CatchUp compares the store with the loaded kills.
void StatsManager::LoadStats() {
    ReadFile(dir, data_name, data);
    CatchUp();
}

void StatsManager::CatchUp() {
    const int32_t committed = PlayerPrefs::GetInt(prefs::stat_kills);
    const int32_t kept = LoadStat(kKills);
    // Kills are only ever raised here: with 57 in the store and 52 in the file, 57 is written;
    // with 52 and 57 nothing changes. After a damaged file the kills come back from the store this
    // way.
    if (committed <= kept) return;
    Log::Info("Statistics file behind the last paid match: kills brought up from " + std::to_string(kept) + " to " +
              std::to_string(committed));
    SaveStat(kKills, committed);
}

int32_t StatsManager::CountedKills(const std::string& dataDir) {
    int32_t kills = 0;
    std::vector<std::string> names;
    std::vector<int32_t> values;
    if (!dataDir.empty() && ReadFile(dataDir + kFileName, names, values)) {
        const auto at = std::find(names.begin(), names.end(), kKills);
        // The index is in range because ReadFile refuses lists of different lengths.
        if (at != names.end()) kills = values[static_cast<size_t>(at - names.begin())];
    }
    return std::max(kills, PlayerPrefs::GetInt(prefs::stat_kills));
}

bool StatsManager::SetInFile(const std::string& dataDir, const std::string& name, int32_t value) {
    if (dataDir.empty()) return false;
    const std::string path = dataDir + kFileName;
    std::vector<std::string> names;
    std::vector<int32_t> values;
    // The result is not needed: after an absent or damaged file both lists are empty, and the file
    // is written with this one counter. The value should be 0 or more, as ReadStatsFile refuses a
    // file with a negative counter.
    ReadFile(path, names, values);
    const auto at = std::find(names.begin(), names.end(), name);
    if (at == names.end()) {
        names.push_back(name);
        values.push_back(value);
    } else {
        values[static_cast<size_t>(at - names.begin())] = value;
    }
    return Write(path, names, values);
}

int32_t StatsManager::LoadStat(const std::string& stat_name) const {
    const auto at = std::find(data_name.begin(), data_name.end(), stat_name);
    if (at == data_name.end()) return 0;
    const size_t i = static_cast<size_t>(at - data_name.begin());
    // Lists set by the scene do not pass through ReadFile and may differ in length, so a name
    // without a value counts as 0.
    return i < data.size() ? data[i] : 0;
}

void StatsManager::SaveStat(const std::string& name, int32_t value) {
    const auto at = std::find(data_name.begin(), data_name.end(), name);
    if (at == data_name.end()) {
        data_name.push_back(name);
        // Lines the values up with the names before the new one is added. With 3 names and 2
        // values, the third value becomes 0 and the new one lands at index 3, beside its name;
        // surplus values are cut off.
        data.resize(data_name.size() - 1);
        data.push_back(value);
    } else {
        data.resize(data_name.size());
        data[static_cast<size_t>(at - data_name.begin())] = value;
    }
    // Without a data folder the new value lives in memory only.
    if (!dir.empty()) Write(dir, data_name, data);
}

bool StatsManager::AddToFile(const std::string& dataDir, const std::string& name, int32_t amount) {
    if (dataDir.empty()) return false;  // no data folder (tests): nothing is kept
    const std::string path = dataDir + kFileName;
    std::vector<std::string> names;
    std::vector<int32_t> values;
    ReadFile(path, names, values);
    const auto at = std::find(names.begin(), names.end(), name);
    // Taken before push_back, which may invalidate the iterator. For a new name it equals the old
    // size, the very index the new entry gets.
    size_t i = static_cast<size_t>(at - names.begin());
    if (at == names.end()) {
        names.push_back(name);
        values.push_back(0);
    }
    // Added in 64 bits so the sum cannot overflow before it is clamped: 2147483647 + 5 stays
    // 2147483647, and 3 - 10 becomes 0.
    const int64_t sum = static_cast<int64_t>(values[i]) + amount;
    values[i] = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
    return Write(path, names, values);
}

}  // namespace hf
