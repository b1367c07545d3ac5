/*
 * Checks the bounds, coverage and repeatability of the random ranges. The generator is static, so
 * each test seeds it first and draws the same numbers on every run.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

namespace hf {
namespace {

TEST(RandomTest, IntegerRangesExcludeTheUpperBoundAndReachEveryOtherValue) {
    Random::InitState(7);
    struct Case {
        int lo;
        int hi;
    };
    for (const Case c : {Case{0, 2}, Case{-3, 4}, Case{10, 11}, Case{0, 9}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            seen.insert(v);
        }
        // Every draw lies in [lo, hi), so as many distinct values as the range is wide means none
        // was missed: -3 to 4 must give 7.
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo);
    }
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its lower bound";
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The width is 4,000,000,000, more than an int can hold, so computing hi - lo in int would
    // overflow.
    const int wide = Random::Range(-2000000000, 2000000000);
    EXPECT_GE(wide, -2000000000);
}

TEST(RandomTest, RealRangesStayWithinBothBounds) {
    Random::InitState(11);
    // The extremes start crossed over, so the first draw replaces both.
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_FLOAT_EQ(Random::Range(2.5f, 2.5f), 2.5f) << "a point range gives the point";
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    auto draw = [](uint64_t seed) {
        // Seeding inside the lambda restarts the sequence on each call, whatever was drawn before.
        Random::InitState(seed);
        std::vector<int> v;
        for (int i = 0; i < 50; ++i) v.push_back(Random::Range(0, 1000));
        return v;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

}  // namespace
}  // namespace hf
