#include <gtest/gtest.h>

#include "app/MatchWallClock.h"

namespace hf::testing {
namespace {

using Clock = MatchWallClock::Clock;
using std::chrono::milliseconds;

struct Step {
    int ms;         // wall time of the step
    int cpu;        // CPU time of the step
    bool playing;   // after the step
    bool resulted;  // after the step
};

// The CPU clock the steps advance, and how often it was read.
double fakeCpu = 0.0;
int cpuReads = 0;
double FakeCpu() {
    ++cpuReads;
    return fakeCpu;
}

// Plays the steps back to back from time zero, then ends the run.
MatchWallClock Play(std::initializer_list<Step> steps) {
    MatchWallClock clock(FakeCpu);
    Clock::time_point now{};
    fakeCpu = 0.0;
    for (const Step& s : steps) {
        clock.BeginStep(now);
        now += milliseconds(s.ms);
        fakeCpu += s.cpu;
        clock.EndStep(s.playing, s.resulted, now);
    }
    clock.Finish();
    return clock;
}

TEST(MatchWallClockTest, CountsOnlyTheStepsFromPlayStartToTheResult) {
    struct Case {
        const char* name;
        MatchWallClock clock;
        long long wall;
        long long cpu;
        double worst;
    };
    const Case cases[] = {
        // The opening and the results screen stay out, their slow frames too.
        {"opening, match, results",
         Play({{40, 40, false, false}, {3, 2, true, false}, {5, 4, true, false}, {2, 2, true, true}, {90, 90, true, true}}),
         10, 8, 5.0},
        {"no result yet: to the end of the run", Play({{7, 7, false, false}, {3, 3, true, false}, {4, 4, true, false}}), 7, 7, 4.0},
        {"no play at all: worst of every step", Play({{6, 6, false, false}, {9, 9, false, false}}), 0, 0, 9.0},
        // A second match after the first result (the next scene) does not reopen the count.
        {"a later match", Play({{2, 2, true, true}, {8, 8, false, false}, {5, 5, true, false}}), 2, 2, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.clock.inMatchWallMs(), c.wall);
        EXPECT_EQ(c.clock.inMatchCpuMs(), c.cpu);
        EXPECT_DOUBLE_EQ(c.clock.frameMsMax(), c.worst);
    }
}

// Reading the CPU clock is a system call: a long match must not pay it on every step.
TEST(MatchWallClockTest, ReadsTheCpuClockOnlyBeforePlayAndAtTheEnd) {
    cpuReads = 0;
    Play({{1, 1, false, false}, {1, 1, false, false}, {1, 1, true, false}, {1, 1, true, false}, {1, 1, true, false},
          {1, 1, true, false}, {1, 1, true, true}, {1, 1, true, true}, {1, 1, true, true}});
    EXPECT_EQ(cpuReads, 4);  // three steps up to play's start, one at the result
}

}  // namespace
}  // namespace hf::testing
