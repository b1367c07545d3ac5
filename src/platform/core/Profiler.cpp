/*
 * Sums measured times per named scope in one shared table and turns them into rankings and text.
 * Intern hands out an index into the table, Add books time under it, EndFrame folds the current
 * frame into the maximum, and Top and Report only read. Entries are never removed or moved to
 * another index, so the ids that call sites keep in static variables stay valid.
 */
#include "platform/core/Profiler.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace hf {
namespace {

struct Scope {
    std::string name;
    int64_t totalNs = 0;
    int64_t frameNs = 0;  // this frame so far
    int64_t maxFrameNs = 0;
    long long calls = 0;
};

struct State {
    std::vector<Scope> scopes;
    long long frames = 0;
};

State& S() {
    static State state;
    return state;
}

double Ms(int64_t ns) { return static_cast<double>(ns) / 1e6; }

}  // namespace

void Profiler::SetEnabled(bool on) { enabled_ = on; }

void Profiler::Reset() {
    // Replaces each entry in place, keeping its name and position, because the ids already handed
    // out must still match.
    for (Scope& s : S().scopes) s = Scope{s.name};
    S().frames = 0;
}

int Profiler::Intern(const char* name) {
    auto& scopes = S().scopes;
    for (size_t i = 0; i < scopes.size(); ++i) {
        // Compares the text, not the pointer, so two call sites with the same name share one
        // scope.
        if (scopes[i].name == name) return static_cast<int>(i);
    }
    scopes.push_back(Scope{name});
    return static_cast<int>(scopes.size() - 1);
}

void Profiler::Add(int id, int64_t nanoseconds) {
    // The id is not checked here; it must come from Intern.
    Scope& s = S().scopes[static_cast<size_t>(id)];
    s.totalNs += nanoseconds;
    s.frameNs += nanoseconds;
    ++s.calls;
}

void Profiler::EndFrame() {
    // Frames that end while profiling is off are not counted and so do not dilute the per-frame
    // average.
    if (!enabled_) return;
    for (Scope& s : S().scopes) {
        s.maxFrameNs = std::max(s.maxFrameNs, s.frameNs);
        s.frameNs = 0;
    }
    ++S().frames;
}

long long Profiler::frames() { return S().frames; }

std::vector<Profiler::ScopeStats> Profiler::Top(size_t count, Order order) {
    std::vector<ScopeStats> out;
    // Before the first EndFrame the divisor is 1, so the average equals the total.
    const double frames = static_cast<double>(std::max(1LL, S().frames));
    for (const Scope& s : S().scopes) {
        if (s.calls == 0) continue;
        out.push_back(ScopeStats{s.name, Ms(s.totalNs), Ms(s.totalNs) / frames, Ms(s.maxFrameNs), s.calls});
    }
    // Stable, so scopes with equal times keep their order of registration.
    std::stable_sort(out.begin(), out.end(), [order](const ScopeStats& a, const ScopeStats& b) {
        return order == Order::Total ? a.totalMs > b.totalMs : a.maxFrameMs > b.maxFrameMs;
    });
    if (out.size() > count) out.resize(count);
    return out;
}

std::string Profiler::Report(size_t count) {
    std::string text = "profile: " + std::to_string(S().frames) + " frames\n";
    char line[160];
    std::snprintf(line, sizeof line, "%-24s %12s %12s %12s %10s\n", "scope", "total ms", "ms/frame", "worst ms",
                  "calls");
    text += line;
    for (const ScopeStats& s : Top(count)) {
        std::snprintf(line, sizeof line, "%-24s %12.1f %12.4f %12.3f %10lld\n", s.name.c_str(), s.totalMs,
                      s.perFrameMs, s.maxFrameMs, s.calls);
        text += line;
    }
    return text;
}

}  // namespace hf
