/*
 * Reads the currency charts from JSON, checks them and keeps one shared copy for the process.
 * LoadShared goes through Load, which reads the text, to Parse, which takes maxBalance first
 * because ReadChart derives the ceiling of the entries from it. ReadChart and Parse build into
 * locals and assign the output only after their checks pass. Shared hands out a reference to the
 * one copy, so LoadShared has to succeed before balances are loaded or saved.
 */
#include "game/progression/EconomyCharts.h"

#include <limits>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/ContentFile.h"
#include "platform/storage/JsonUtility.h"

namespace hf {
namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr ContentFile::Count kChartLength{1, 64};

struct SharedState {
    EconomyCharts charts;
    bool loaded = false;
    // Keeps the error line of Shared to one, however many callers ask too early.
    bool complained = false;
};

// Built at first use, so it does not depend on the order in which static objects of different
// source files are set up.
SharedState& State() {
    static SharedState s;
    return s;
}

bool ReadChart(const Json& root, const char* field, int64_t maxBalance, const std::string& source,
               std::vector<int32_t>& out, std::string& error) {
    const auto it = root.find(field);
    if (it == root.end() || !it->is_array() || it->empty()) {
        error = source + ": \"" + field + "\" must be a non-empty list of multipliers";
        return false;
    }
    if (std::string why; !ContentFile::List(*it, kChartLength, "multipliers", why)) {
        error = source + ": " + field + " " + why;
        return false;
    }
    // maxBalance is the divisor, so it must be at least 1, which Parse has checked. For 9,999,999
    // the ceiling is 214. An accepted chart therefore never lowers Currency::LimitFor below
    // maxBalance.
    const int64_t largest = kInt32Max / maxBalance;
    std::vector<int32_t> chart;
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& entry = (*it)[i];
        // The type is tested before the value is read. Reading 64 bits lets a number beyond 32
        // bits fail the range test instead of being narrowed into it.
        if (!entry.is_number_integer() || entry.get<int64_t>() < 1 || entry.get<int64_t>() > largest) {
            error = source + ": " + field + "[" + std::to_string(i) + "] must be an integer from 1 to " +
                    std::to_string(largest) + " (maxBalance times it must fit in 32 bits), found " + entry.dump();
            return false;
        }
        chart.push_back(entry.get<int32_t>());
    }
    out = std::move(chart);
    return true;
}

}  // namespace

bool EconomyCharts::Parse(const std::string& text, const std::string& source, EconomyCharts& out, std::string& error) {
    const auto root = ContentFile::ParseObject(text, source, error);
    if (!root) return false;
    const auto max = root->find("maxBalance");
    if (max == root->end() || !max->is_number_integer() || max->get<int64_t>() < 1 || max->get<int64_t>() > kInt32Max) {
        error = source + ": \"maxBalance\" must be a positive 32-bit integer";
        return false;
    }
    // A fault in the last chart must not leave the caller with a mix of old and new ones.
    EconomyCharts charts;
    charts.maxBalance = max->get<int32_t>();
    if (!ReadChart(*root, "goldDataChart", charts.maxBalance, source, charts.goldDataChart, error)) return false;
    if (!ReadChart(*root, "gemDataChart", charts.maxBalance, source, charts.gemDataChart, error)) return false;
    if (!ReadChart(*root, "cupDataChart", charts.maxBalance, source, charts.cupDataChart, error)) return false;
    out = std::move(charts);
    return true;
}

bool EconomyCharts::Load(const std::string& path, EconomyCharts& out, std::string& error) {
    const auto text = ContentFile::ReadText(path, error);
    return text && Parse(*text, path, out, error);
}

// When a repeated load fails, the charts loaded earlier and the loaded flag stay in force.
bool EconomyCharts::LoadShared(const std::string& contentDir, std::string& error) {
    SharedState& s = State();
    if (!Load(contentDir + "/" + kFileName, s.charts, error)) return false;
    s.loaded = true;
    return true;
}

const EconomyCharts& EconomyCharts::Shared() {
    SharedState& s = State();
    if (!s.loaded && !s.complained) {
        s.complained = true;
        Log::Error("Economy charts used before they were loaded: balances cannot be stored");
    }
    // Before a successful load this has maxBalance 0 and empty charts, with which Currency::Encode
    // refuses to write.
    return s.charts;
}

bool EconomyCharts::sharedLoaded() { return State().loaded; }

}  // namespace hf
