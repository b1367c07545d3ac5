#pragma once
// Wall time of the match itself, as a headless run lives it: from the step in which play began
// to the step in which a result was declared (or to the end of the run when none was). A run is
// mostly the results screen once the result is in; this measures what comes before.
//
// The game never reads the wall clock; the runner brackets each engine step with Begin/End and
// says whether play had begun and a result was declared once the step was over.
#include <chrono>

namespace hf {

class MatchWallClock {
public:
    using Clock = std::chrono::steady_clock;

    // `cpuClock` gives the process's CPU milliseconds. It is a system call, so it is read only
    // before the steps until play begins and when the match ends, never on every step.
    explicit MatchWallClock(double (*cpuClock)() = ProcessCpuMs) : cpuClock_(cpuClock) {}

    void BeginStep(Clock::time_point now = Clock::now());
    // `playing`, `resulted`: the match's state after the step.
    void EndStep(bool playing, bool resulted, Clock::time_point now = Clock::now());
    // The run is over: a match still going ends here.
    void Finish();

    // Milliseconds from the start of the step that began play to the end of the step that
    // declared the result (0 before play).
    long long inMatchWallMs() const;
    // CPU milliseconds of the process over the same steps (known once the match ended, or after
    // Finish).
    long long inMatchCpuMs() const;
    // The slowest step of the match, in milliseconds (of every step when play never began).
    double frameMsMax() const;

    // CPU time this process has used, in milliseconds.
    static double ProcessCpuMs();

private:
    double (*cpuClock_)();
    Clock::time_point stepStart_{};
    double stepCpu_ = 0.0;
    double startCpu_ = 0.0;
    bool started_ = false;
    bool ended_ = false;
    double wallMs_ = 0.0;
    double cpuMs_ = 0.0;
    double worstInMatch_ = 0.0;
    double worstAny_ = 0.0;
};

}  // namespace hf
