#pragma once
// Named integer counters of the player kept in "/stats.json" of the data folder ("kills": every
// kill of every match, counted when the match pays). Quests measure their progress against it.
// A paid match commits its new kill count with its payment ("stat_kills" in the preference
// store) and writes the file after: a file left behind by a stop in between catches up when it
// is next loaded.
//
// A damaged file (not JSON, wrong types, lists of different lengths, a counter outside 0 to
// 2147483647, more than 100 counters) is set aside as
// "stats.json.broken-<time>", logged once, and the counters start from the scene's lists.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace hf {

class StatsManager : public Component {
public:
    static constexpr const char* kFileName = "/stats.json";
    static constexpr const char* kKills = "kills";

    // The values in force when no file exists (set per scene).
    std::vector<std::string> data_name;
    std::vector<int32_t> data;
    std::string dir;

    // Loaded when created, so quests starting in the same frame read it.
    void Awake() override;
    // Reads the file, then brings its kills up to "stat_kills" when the file is behind (and
    // writes it).
    void LoadStats();
    int32_t LoadStat(const std::string& stat_name) const;
    // Sets the counter and writes the file at once.
    void SaveStat(const std::string& name, int32_t value);

    // Adds `amount` to counter `name` in the statistics file of `dataDir` (no scene component
    // needed). Saturates at the int32 maximum.
    static bool AddToFile(const std::string& dataDir, const std::string& name, int32_t amount);
    // Sets counter `name` in the statistics file of `dataDir` to `value`.
    static bool SetInFile(const std::string& dataDir, const std::string& name, int32_t value);
    // The kills counted so far: the file's count, or the one a paid match committed to the store
    // ("stat_kills") when the file is behind it because the game stopped before writing it.
    static int32_t CountedKills(const std::string& dataDir);
    // The counters of `path`, or nothing when the file is absent; a damaged file is set aside.
    static bool ReadFile(const std::string& path, std::vector<std::string>& names, std::vector<int32_t>& values);

private:
    void CatchUp();
};

}  // namespace hf
