#pragma once
// The one-line JSON summary that ends every headless run:
//   {"summary":{"scene":...,"seed":...,"frames":...,"seconds":...,"wall_ms":...,"in_match_wall_ms":...,
//               "in_match_cpu_ms":...,"frame_ms_max":...,"log_errors":...,
//               "unsaved":...,...}}
// followed by the fields the game added through RunSummary (dotted keys become nested objects).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/RunSummary.h"

namespace hf {

struct SummaryBase {
    std::string scene;       // scene active at the end
    std::string startScene;  // scene the run started in
    uint64_t seed = 0;
    long long frames = 0;
    double seconds = 0.0;  // game time simulated
    long long wallMs = 0;
    // Wall and CPU time from play's start to the declared result, and the slowest frame of it.
    long long inMatchWallMs = 0;
    long long inMatchCpuMs = 0;
    double frameMsMax = 0.0;
    int logErrors = 0;
    // Preference writes of the run that the store does not hold (Storage::Settle).
    long long unsaved = 0;
};

std::string FormatSummary(const SummaryBase& base, const std::vector<std::pair<std::string, RunSummary::Value>>& extra);

}  // namespace hf
