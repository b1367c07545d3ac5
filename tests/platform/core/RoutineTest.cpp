/*
 * Checks when routines resume, what stops them and what they leave behind. A timer component
 * supplies routines that write frame numbers or count ticks, and the tests step the engine and
 * compare those with the frame a wait should end on. Frames last 1/60 s, so a wait of 0.1 s takes
 * about six. Several tests also look at the scene's routine count, which must return to zero once
 * routines have ended or been stopped.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Remembers the frame on which each routine step ran.
class Timer : public Component {
public:
    Routine WaitThenMark(float seconds) {
        co_await wait(seconds);
        marks.push_back(Time::frameCount());
    }
    Routine Ticker() {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    }
    Routine Parent() {
        co_await WaitThenMark(0.1f);
        // Stored as a negative number so that the parent's mark can be told apart from the child's
        // in the same list.
        marks.push_back(-Time::frameCount());
    }
    Routine Throws() {
        co_await nextFrame();
        throw std::runtime_error("boom");
    }
    Routine StopsItself() {
        co_await nextFrame();
        StopAllRoutines();
        ++ticks;  // finishes the current step, then ends
        co_await nextFrame();
        ++ticks;
    }
    Routine Immediate() {
        ++ticks;
        co_return;
    }
    std::vector<long long> marks;
    int ticks = 0;
    // Keeps the handle between RestartRoutine calls, which is how the second call finds the run to
    // cancel.
    RoutineHandle slot;
};

class RoutineTest : public EngineFixture {
protected:
    Timer& MakeTimer() {
        Load([this](Scene& s) { timerObject = &s.CreateGameObject("t"); });
        // Added after Load, so the timer is awake but has had no Start; routines can be started on
        // it all the same.
        Timer& t = timerObject->AddComponent<Timer>();
        return t;
    }
    GameObject* timerObject = nullptr;
};

TEST_F(RoutineTest, WaitResumesOnTheFirstFrameWhoseTimeReachesTheDeadline) {
    Timer& t = MakeTimer();
    Step();  // frame 1, time 1/60
    // Begun at 1/60 s, the wait is due at 1/60 + 30/60 = 31/60 s, which is frame 31.
    t.StartRoutine(t.WaitThenMark(0.5f));
    Step(29);
    EXPECT_TRUE(t.marks.empty()) << "frame 30 is at 30/60 s, still short of 1/60 + 0.5 s";
    Step();
    ASSERT_EQ(t.marks.size(), 1u);
    EXPECT_EQ(t.marks[0], 31);
}

TEST_F(RoutineTest, WaitOfZeroAndNextFrameResumeOneFrameLater) {
    Timer& t = MakeTimer();
    t.StartRoutine(t.WaitThenMark(0.0f));
    EXPECT_TRUE(t.marks.empty()) << "never resumes within the frame it began";
    Step();
    ASSERT_EQ(t.marks.size(), 1u);
    t.StartRoutine(t.Ticker());
    EXPECT_EQ(t.ticks, 1) << "a routine runs at once up to its first wait";
    Step(3);
    // One tick on starting and one in each of the three frames.
    EXPECT_EQ(t.ticks, 4);
}

TEST_F(RoutineTest, StoppingOneRoutineLeavesTheOthersRunning) {
    Timer& t = MakeTimer();
    RoutineHandle ticker = t.StartRoutine(t.Ticker());
    t.StartRoutine(t.WaitThenMark(0.1f));
    t.StopRoutine(ticker);
    // StopRoutine also empties the handle it is given.
    EXPECT_FALSE(ticker);
    Step(10);
    EXPECT_EQ(t.ticks, 1);
    EXPECT_EQ(t.marks.size(), 1u);
}

TEST_F(RoutineTest, RestartingCancelsThePendingRunFirst) {
    Timer& t = MakeTimer();
    t.RestartRoutine(t.slot, t.WaitThenMark(0.5f));
    Step(20);
    // The first run was due at frame 30 and this one is due at frame 50. Frame 40 is past the
    // first deadline with no mark, and frame 55 is past the second with just one.
    t.RestartRoutine(t.slot, t.WaitThenMark(0.5f));
    Step(20);
    EXPECT_TRUE(t.marks.empty()) << "the first run was cancelled";
    Step(15);
    EXPECT_EQ(t.marks.size(), 1u);
    EXPECT_EQ(scene().routines().Count(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesAndInactiveObjectsCannotStartOne) {
    Timer& t = MakeTimer();
    t.StartRoutine(t.Ticker());
    t.StartRoutine(t.WaitThenMark(0.05f));
    timerObject->SetActive(false);
    EXPECT_EQ(scene().routines().Count(), 0u);
    LogCapture log;
    EXPECT_FALSE(t.StartRoutine(t.Ticker()));
    EXPECT_TRUE(log.Contains("Routine not started", LogLevel::Warning));
    timerObject->SetActive(true);
    Step(10);
    // The single tick is from the first start. The refused routine added none, so calling Ticker()
    // only creates the routine, and its body does not run until StartRoutine accepts it.
    EXPECT_EQ(t.ticks, 1) << "deactivation ended it for good";
    EXPECT_TRUE(t.marks.empty());
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesGoing) {
    Timer& t = MakeTimer();
    t.StartRoutine(t.Ticker());
    t.SetEnabled(false);
    Step(2);
    EXPECT_EQ(t.ticks, 3);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    Timer& t = MakeTimer();
    t.StartRoutine(t.Ticker());
    // Destroys the component alone; its object stays, so the routine ends with its owner and not
    // with the object.
    scene().Destroy(t);
    Step();
    EXPECT_EQ(scene().routines().Count(), 0u);
}

TEST_F(RoutineTest, AwaitingAChildRoutineResumesAfterTheChildEnds) {
    Timer& t = MakeTimer();
    t.StartRoutine(t.Parent());
    Step(10);
    ASSERT_EQ(t.marks.size(), 2u);
    EXPECT_GT(t.marks[0], 0);
    // The parent may resume in the frame its child ends or in the one after, and either is
    // accepted.
    EXPECT_LE(-t.marks[1], t.marks[0] + 1);
    EXPECT_GE(-t.marks[1], t.marks[0]);
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndOneThatFinishesAtOnceLeavesNothing) {
    Timer& t = MakeTimer();
    t.StartRoutine(t.StopsItself());
    Step(5);
    // The tick after StopAllRoutines still counts, because the stop takes effect at the next wait;
    // the second increment is never reached.
    EXPECT_EQ(t.ticks, 1);
    RoutineHandle h = t.StartRoutine(t.Immediate());
    EXPECT_EQ(t.ticks, 2);
    EXPECT_FALSE(t.IsRoutineRunning(h));
    EXPECT_EQ(scene().routines().Count(), 0u);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnErrorLine) {
    Timer& t = MakeTimer();
    LogCapture log;
    t.StartRoutine(t.Throws());
    // The throw happens while the scene resumes the routine, and it must not escape from Step.
    Step(2);
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
    EXPECT_EQ(scene().routines().Count(), 0u);
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    Timer& t = MakeTimer();
    Time::SetTimeScale(0.0f);
    t.StartRoutine(t.WaitThenMark(0.1f));
    Step(60);
    EXPECT_TRUE(t.marks.empty()) << "scaled wait is frozen";
    struct Real : Component {
        Routine Go() {
            co_await waitRealtime(0.1f);
            done = true;
        }
        bool done = false;
    };
    Real& r = timerObject->AddComponent<Real>();
    r.StartRoutine(r.Go());
    // 0.1 s is six frames of unscaled time, and the seventh leaves room for rounding. The timer
    // above got sixty frames and still did not finish.
    Step(7);
    EXPECT_TRUE(r.done);
}

}  // namespace
}  // namespace hf::testing
