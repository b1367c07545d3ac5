/*
 * Counts said and held lines for each kind in a window that opens with the kind's first line and
 * is renewed when Pass finds it over, so kinds run on separate clocks. Held lines are reported by
 * Pass or Flush, whichever comes first after the window, and the count is then reset so that none
 * is told twice.
 */
#include "server/LineLimiter.h"

namespace hf::server {

LineLimiter::LineLimiter(int burst, Clock::duration window) : burst_(burst), window_(window) {}

std::string LineLimiter::HeldLine(const std::string& kind, const Window& w) const {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(window_).count();
    // 1000 ms reads "1 s", while 1500 ms stays "1500 ms".
    const std::string span = ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
    return "... " + std::to_string(w.held) + " more lines like this in the last " + span + " were not shown: " + kind;
}

std::vector<std::string> LineLimiter::Pass(const std::string& kind, const std::string& line, Clock::time_point now) {
    std::vector<std::string> out;
    auto [it, fresh] = kinds_.try_emplace(kind, Window{now});
    Window& w = it->second;
    // With a burst of 2 and five lines in one window, two are said and three held; the next line
    // after the window returns the count of 3 and then itself.
    if (!fresh && now - w.start >= window_) {
        if (w.held > 0) out.push_back(HeldLine(kind, w));
        w = Window{now};
    }
    if (w.said < burst_) {
        ++w.said;
        out.push_back(line);
    } else {
        ++w.held;
    }
    return out;
}

std::vector<std::string> LineLimiter::Flush(Clock::time_point now, bool all) {
    std::vector<std::string> out;
    for (auto& [kind, w] : kinds_) {
        if (w.held == 0 || (!all && now - w.start < window_)) continue;
        out.push_back(HeldLine(kind, w));
        // The window stays, full: lines of it that still come are held, not said.
        w.held = 0;
    }
    return out;
}

}  // namespace hf::server
