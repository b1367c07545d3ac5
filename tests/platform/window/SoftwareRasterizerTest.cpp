/*
 * Checks how the thread count for software rendering is chosen and how it reaches the
 * LP_NUM_THREADS environment variable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/window/SoftwareRasterizer.h"

namespace hf::testing {
namespace {

TEST(SoftwareRasterizerTest, AsksForOneThreadMoreThanTheCoresWithinTheDriversRange) {
    // The result is cores + 1 held between 2 and 16: 64 cores give 16, and a count of 0 gives 2.
    const int rows[][2] = {{1, 2}, {2, 3}, {4, 5}, {15, 16}, {64, 16}, {0, 2}};
    for (const auto& r : rows) EXPECT_EQ(SoftwareRasterizer::ThreadsFor(r[0]), r[1]) << r[0] << " cores";
}

TEST(SoftwareRasterizerTest, KeepsTheUsersOwnSettingAndOtherwiseSetsOne) {
    const char* before = std::getenv("LP_NUM_THREADS");
    // Copied at once, because the pointer from getenv may not survive the setenv below.
    const std::string saved = before ? before : "";
    setenv("LP_NUM_THREADS", "7", 1);
    EXPECT_EQ(SoftwareRasterizer::Configure(), "7");
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "7");
    unsetenv("LP_NUM_THREADS");
    const std::string chosen = SoftwareRasterizer::Configure();
    ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
    EXPECT_EQ(chosen, std::getenv("LP_NUM_THREADS"));
    EXPECT_GE(std::stoi(chosen), 2);
    if (before) {
        setenv("LP_NUM_THREADS", saved.c_str(), 1);
    } else {
        unsetenv("LP_NUM_THREADS");
    }
}

}  // namespace
}  // namespace hf::testing
