#pragma once
// The currency charts from content/economy.json, read once at start-up and handed to the
// Currency of every scene, so a balance written in one scene decodes in all others.
//
// The file holds "maxBalance" (the highest balance kept) and three non-empty lists of positive
// multipliers, "goldDataChart", "gemDataChart" and "cupDataChart"; maxBalance times any entry
// must fit in a signed 32-bit integer, so every stored amount does.
#include <cstdint>
#include <string>
#include <vector>

namespace hf {

class EconomyCharts {
public:
    static constexpr const char* kFileName = "economy.json";

    int32_t maxBalance = 0;
    std::vector<int32_t> goldDataChart;
    std::vector<int32_t> gemDataChart;
    std::vector<int32_t> cupDataChart;

    // Reads and checks a file. On failure `out` is unchanged and `error` names the file and
    // the field.
    static bool Load(const std::string& path, EconomyCharts& out, std::string& error);
    // Same from JSON text; `source` names it in the error.
    static bool Parse(const std::string& text, const std::string& source, EconomyCharts& out, std::string& error);

    // Loads <contentDir>/economy.json as the charts every scene uses.
    static bool LoadShared(const std::string& contentDir, std::string& error);
    // The loaded charts; empty ones (with an error line, once) before LoadShared succeeded.
    static const EconomyCharts& Shared();
    static bool sharedLoaded();
};

}  // namespace hf
