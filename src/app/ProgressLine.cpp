/*
 * Formats the clock and score line from summary fields looked up by name, and decides which frames
 * are due one.
 */
#include "app/ProgressLine.h"

#include <cmath>
#include <cstdio>

namespace hf {

namespace {
const RunSummary::Value* Find(const std::vector<std::pair<std::string, RunSummary::Value>>& fields, const char* key) {
    for (const auto& [name, value] : fields) {
        if (name == key) return &value;
    }
    return nullptr;
}

// A missing field or one of another type counts as 0, so the line can be built before everything
// is reported.
long long Number(const RunSummary::Value* v) {
    if (!v) return 0;
    if (const auto* i = std::get_if<int64_t>(v)) return *i;
    if (const auto* d = std::get_if<double>(v)) return std::llround(*d);
    return 0;
}
}  // namespace

std::string ProgressLine::Format(double gameSeconds, const std::vector<std::pair<std::string, RunSummary::Value>>& fields) {
    // 80.4 s rounds to 80 and prints as "[ 1:20]"; a negative time prints as zero.
    const long long whole = std::llround(std::max(0.0, gameSeconds));
    char clock[32];
    std::snprintf(clock, sizeof clock, "[%2lld:%02lld]", whole / 60, whole % 60);
    std::string line = clock;
    // The "blue" field stands for a match being under way.
    if (!Find(fields, "blue")) return line;
    line += " blue " + std::to_string(Number(Find(fields, "blue"))) + " - red " + std::to_string(Number(Find(fields, "red")));
    line += " | you " + std::to_string(Number(Find(fields, "kills"))) + " kills, " +
            std::to_string(Number(Find(fields, "deaths"))) + " deaths";
    if (const auto* result = Find(fields, "result")) {
        const auto* text = std::get_if<std::string>(result);
        if (text && *text != "none") line += " | " + *text;
    }
    return line;
}

// A frame from 9.99 to 10.01 moves the quotient's floor from 0 to 1 and is due; the next one stays
// at 1. A step across two multiples still gives one line.
bool ProgressLine::Due(double before, double after) {
    // A hair of slack so 600 frames of 1/60 s land on 10 s, not just short of it.
    constexpr double kSlack = 1e-9;
    return std::floor((after + kSlack) / kEverySeconds) > std::floor((before + kSlack) / kEverySeconds);
}

}  // namespace hf
