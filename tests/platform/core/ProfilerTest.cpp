/*
 * Checks how the profiler sums the time and calls of named scopes, ranks them and records timed
 * blocks. The profiler's state is static and shared by the whole process, so the fixture resets it
 * before and after each test and leaves it switched off. Samples are added under an interned id,
 * EndFrame closes a frame, and Top then reports totals and worst frames.
 */
#include "platform/core/Profiler.h"

#include <gtest/gtest.h>

#include <thread>

namespace hf::testing {
namespace {

class ProfilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Profiler::Reset();
        Profiler::SetEnabled(true);
    }
    void TearDown() override {
        Profiler::SetEnabled(false);
        Profiler::Reset();
    }
    // The result points into the list passed in, so callers keep that list in a local variable for
    // as long as they use it.
    static const Profiler::ScopeStats* Find(const std::vector<Profiler::ScopeStats>& list, const std::string& name) {
        for (const auto& s : list) {
            if (s.name == name) return &s;
        }
        return nullptr;
    }
};

TEST_F(ProfilerTest, ScopesSumTheirTimeAndCallsAndTheCostliestComeFirst) {
    const int slow = Profiler::Intern("test slow");
    const int quick = Profiler::Intern("test quick");
    EXPECT_EQ(Profiler::Intern("test slow"), slow) << "one id per name";
    for (int frame = 0; frame < 4; ++frame) {
        // Samples are in nanoseconds: 3,000,000 is 3 ms, so four frames total 12 ms and average 3
        // ms per frame.
        Profiler::Add(slow, 3'000'000);
        Profiler::Add(quick, 500'000);
        Profiler::Add(quick, 500'000);
        Profiler::EndFrame();
    }
    const auto top = Profiler::Top(10);
    ASSERT_GE(top.size(), 2u);
    EXPECT_EQ(top[0].name, "test slow");
    EXPECT_DOUBLE_EQ(top[0].totalMs, 12.0);
    EXPECT_DOUBLE_EQ(top[0].perFrameMs, 3.0);
    const auto* q = Find(top, "test quick");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->calls, 8);
    EXPECT_DOUBLE_EQ(q->maxFrameMs, 1.0) << "both calls of a frame count toward its worst frame";
    EXPECT_EQ(Profiler::Top(1).size(), 1u);
    EXPECT_EQ(Profiler::frames(), 4);
}

TEST_F(ProfilerTest, TheWorstFrameOrderPicksTheSpikeOverTheSteadyCost) {
    const int steady = Profiler::Intern("test steady");
    const int spike = Profiler::Intern("test spike");
    for (int frame = 0; frame < 10; ++frame) {
        Profiler::Add(steady, 1'000'000);
        // The spike totals 4 ms against 10 ms for the steady scope, but its worst frame is 4 ms
        // against 1 ms, so the two orders disagree about the first place.
        if (frame == 5) Profiler::Add(spike, 4'000'000);
        Profiler::EndFrame();
    }
    EXPECT_EQ(Profiler::Top(1, Profiler::Order::Total)[0].name, "test steady");
    EXPECT_EQ(Profiler::Top(1, Profiler::Order::MaxFrame)[0].name, "test spike");
}

TEST_F(ProfilerTest, AScopeTimesItsBlockOnlyWhileTheProfilerIsOn) {
    for (bool on : {false, true}) {
        Profiler::Reset();
        Profiler::SetEnabled(on);
        {
            HF_PROFILE_SCOPE("test block");
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Profiler::EndFrame();
        const auto top = Profiler::Top(100);
        const auto* s = Find(top, "test block");
        if (!on) {
            EXPECT_EQ(s, nullptr) << "an idle profiler records nothing";
            continue;
        }
        ASSERT_NE(s, nullptr);
        // Only a lower bound is checked, because a sleep may last longer than asked.
        EXPECT_GE(s->totalMs, 2.0);
        EXPECT_EQ(s->calls, 1);
    }
    EXPECT_NE(Profiler::Report(5).find("test block"), std::string::npos);
}

}  // namespace
}  // namespace hf::testing
