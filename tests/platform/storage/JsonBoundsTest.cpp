/*
 * Checks the limits placed on parsed JSON: a member must be a whole number in a range, and a list
 * may not exceed a length. Each text goes through JsonUtility::Parse first, and the check then
 * returns pass or fail and leaves its reason in `why`.
 */
#include "platform/storage/JsonBounds.h"

#include <gtest/gtest.h>

namespace hf::testing {
namespace {

TEST(JsonBoundsTest, OnlyWholeNumbersWithinTheBoundsPassAndTheReasonNamesTheMember) {
    struct Case {
        const char* text;
        bool passes;
    };
    // Both ends of the range pass. 4294967295 is 2^32-1, which would turn into -1 if cut to 32
    // bits, and 10.0 fails although it equals 10.
    const Case cases[] = {
        {R"({"reward": 0})", true},
        {R"({"reward": 1000})", true},
        {R"({})", true},  // absent: the record keeps its default
        {R"({"reward": -1})", false},
        {R"({"reward": 1001})", false},
        {R"({"reward": 4294967295})", false},
        {R"({"reward": 18446744073709551615})", false},
        {R"({"reward": -9223372036854775808})", false},
        {R"({"reward": 1e308})", false},
        {R"({"reward": 10.0})", false},
        {R"({"reward": "10"})", false},
        {R"({"reward": true})", false},
        {R"({"reward": null})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto json = JsonUtility::Parse(c.text);
        ASSERT_TRUE(json);
        std::string why;
        EXPECT_EQ(JsonBounds::Check(*json, {{"reward", 0, 1000}}, why), c.passes);
        // rfind with position 0 matches only at the start, so the text after "found " is left
        // open.
        if (!c.passes) EXPECT_EQ(why.rfind("reward must be a whole number from 0 to 1000, found ", 0), 0u) << why;
    }
}

TEST(JsonBoundsTest, AListLongerThanItsBoundFailsWithItsLength) {
    std::string why;
    EXPECT_TRUE(JsonBounds::List(*JsonUtility::Parse(R"({"a": [1, 2]})"), "a", 2, why));
    EXPECT_FALSE(JsonBounds::List(*JsonUtility::Parse(R"({"a": [1, 2, 3]})"), "a", 2, why));
    EXPECT_EQ(why, "a may hold at most 2 entries, found 3");
}

}  // namespace
}  // namespace hf::testing
