/*
 * Adds up the wall time, CPU time and slowest step of a match from bracketed engine steps. EndStep
 * measures from what BeginStep stored, so the two must come in pairs; started_ and ended_ turn
 * true once and bound the steps that count.
 */
#include "app/MatchWallClock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace hf {

double MatchWallClock::ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void MatchWallClock::BeginStep(Clock::time_point now) {
    stepStart_ = now;
    // Read before the step because it isn't known yet whether this one will begin play; if it
    // does, EndStep takes the value as the match's start.
    if (!started_) stepCpu_ = cpuClock_();
}

void MatchWallClock::EndStep(bool playing, bool resulted, Clock::time_point now) {
    const double ms = std::chrono::duration<double, std::milli>(now - stepStart_).count();
    worstAny_ = std::max(worstAny_, ms);
    // The step that began play counts whole: it ran the match's first frame.
    if (playing && !started_) {
        started_ = true;
        startCpu_ = stepCpu_;
    }
    if (!started_ || ended_) return;
    wallMs_ += ms;
    worstInMatch_ = std::max(worstInMatch_, ms);
    // Checked after the sums, so the declaring step still counts and later ones return early.
    if (resulted) {
        ended_ = true;
        cpuMs_ = cpuClock_() - startCpu_;
    }
}

void MatchWallClock::Finish() {
    if (!started_ || ended_) return;
    ended_ = true;
    cpuMs_ = cpuClock_() - startCpu_;
}

long long MatchWallClock::inMatchWallMs() const { return std::llround(wallMs_); }

long long MatchWallClock::inMatchCpuMs() const { return std::llround(cpuMs_); }

double MatchWallClock::frameMsMax() const {
    const double worst = started_ ? worstInMatch_ : worstAny_;
    return std::round(worst * 1000.0) / 1000.0;
}

}  // namespace hf
