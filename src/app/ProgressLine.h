#pragma once
// The short line a headless run on a terminal prints every 10 game seconds, so a demo match
// never sits silent: the clock, the team scores and the player's kills and deaths (what the
// match has reported to the run summary so far).
#include <string>
#include <utility>
#include <vector>

#include "platform/core/RunSummary.h"

namespace hf {

class ProgressLine {
public:
    static constexpr double kEverySeconds = 10.0;

    // "[ 1:20] blue 12 - red 9 | you 4 kills, 2 deaths"; the clock alone outside a match.
    static std::string Format(double gameSeconds, const std::vector<std::pair<std::string, RunSummary::Value>>& fields);
    // True once every kEverySeconds of game time: on the frame whose end crosses a multiple.
    static bool Due(double before, double after);
};

}  // namespace hf
