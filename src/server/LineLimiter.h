#pragma once
// Keeps one kind of line from drowning the log: at most `burst` lines of a kind are said in each
// `window`; the rest of that window are held back and counted, and once the window is over one
// line says how many ("... 712 more lines like this in the last 1 s were not shown: UDP datagram
// from an unknown client"). A peer that sends a bad datagram in a loop then costs a few lines a
// second instead of one line per datagram. Not thread-safe: the server's worker uses it.
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace hf::server {

class LineLimiter {
public:
    using Clock = std::chrono::steady_clock;

    LineLimiter(int burst, Clock::duration window);

    // The lines to say now for `line` of `kind`: the count held back in the kind's last window
    // when that window is over, then `line` itself unless this window has had its `burst`.
    std::vector<std::string> Pass(const std::string& kind, const std::string& line, Clock::time_point now);
    // The counts of every window that is over by `now` (every window with `all`), for a
    // periodic flush and for the end.
    std::vector<std::string> Flush(Clock::time_point now, bool all = false);

private:
    struct Window {
        Clock::time_point start;
        int said = 0;
        long long held = 0;
    };
    std::string HeldLine(const std::string& kind, const Window& w) const;

    int burst_;
    Clock::duration window_;
    std::map<std::string, Window> kinds_;  // a fixed set of kinds: the server's own texts
};

}  // namespace hf::server
