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

// Plays the steps back to back from time zero.
MatchWallClock Play(std::initializer_list<Step> steps) {
    MatchWallClock clock;
    Clock::time_point now{};
    double cpu = 0.0;
    for (const Step& s : steps) {
        clock.BeginStep(now, cpu);
        now += milliseconds(s.ms);
        cpu += s.cpu;
        clock.EndStep(s.playing, s.resulted, now, cpu);
    }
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

}  // namespace
}  // namespace hf::testing
