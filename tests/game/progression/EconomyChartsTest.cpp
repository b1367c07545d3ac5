/*
 * Checks the economy charts from both sides: the content file has to load and hold usable numbers,
 * and broken texts have to be refused with a helpful message. The rule behind both is that a
 * balance up to maxBalance times a chart entry must fit into int32_t, because that product is what
 * gets stored. Load reads a file, while Parse takes the text and a name to use in its messages, so
 * the bad cases need no files.
 */
#include "game/progression/EconomyCharts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace hf::testing {
namespace {

TEST(EconomyChartsTest, TheShippedChartsKeepEveryBalanceTimesEveryEntryInsideThirtyTwoBits) {
    EconomyCharts charts;
    std::string error;
    // Ends the test on failure, because empty charts would let the loops below pass without
    // checking an entry.
    ASSERT_TRUE(EconomyCharts::Load(std::string(HEROFRONT_CONTENT_DIR) + "/economy.json", charts, error)) << error;
    ASSERT_GT(charts.maxBalance, 0);
    for (const auto* chart : {&charts.goldDataChart, &charts.gemDataChart, &charts.cupDataChart}) {
        ASSERT_GE(chart->size(), 2u) << "a chart of one entry would show the balance's multiple every time";
        for (int32_t e : *chart) {
            // An entry of 1 would store the balance itself in plain sight, and 0 would lose it.
            EXPECT_GE(e, 2);
            // Widened to 64 bits before multiplying; in 32 bits an excessive product would
            // overflow before it could be compared.
            EXPECT_LE(int64_t{e} * charts.maxBalance, std::numeric_limits<int32_t>::max());
        }
    }
}

TEST(EconomyChartsTest, ABadFileIsRefusedWithAMessageNamingTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // The first two texts have no field to blame, so the file name is enough for them. A bad entry
    // is named with its zero-based index: in [2, 0] the second entry is at fault, hence
    // gemDataChart[1].
    const Case cases[] = {
        {"{", "economy.json"},
        {"[]", "economy.json"},
        {R"({"goldDataChart":[2],"gemDataChart":[2],"cupDataChart":[2]})", "maxBalance"},
        {R"({"maxBalance":0,"goldDataChart":[2],"gemDataChart":[2],"cupDataChart":[2]})", "maxBalance"},
        {R"({"maxBalance":10,"gemDataChart":[2],"cupDataChart":[2]})", "goldDataChart"},
        {R"({"maxBalance":10,"goldDataChart":[],"gemDataChart":[2],"cupDataChart":[2]})", "goldDataChart"},
        {R"({"maxBalance":10,"goldDataChart":[2],"gemDataChart":[2, 0],"cupDataChart":[2]})", "gemDataChart[1]"},
        {R"({"maxBalance":10,"goldDataChart":[2],"gemDataChart":[2],"cupDataChart":[-3]})", "cupDataChart[0]"},
        {R"({"maxBalance":10,"goldDataChart":[2.5],"gemDataChart":[2],"cupDataChart":[2]})", "goldDataChart[0]"},
        {R"({"maxBalance":1000000,"goldDataChart":[2148],"gemDataChart":[2],"cupDataChart":[2]})", "goldDataChart[0]"},
    };
    for (const Case& c : cases) {
        EconomyCharts charts;
        // A recognisable value that must survive, so a refused text may not leave the charts half
        // filled.
        charts.maxBalance = 77;
        std::string error;
        EXPECT_FALSE(EconomyCharts::Parse(c.text, "content/economy.json", charts, error)) << c.text;
        EXPECT_NE(error.find("content/economy.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_EQ(charts.maxBalance, 77) << "nothing is taken from a refused file";
    }
    // The counterpart of the last bad case: 2147 * 1000000 is 2147000000 and just fits, while 2148
    // * 1000000 exceeds 2147483647.
    EconomyCharts fits;
    std::string error;
    EXPECT_TRUE(EconomyCharts::Parse(R"({"maxBalance":1000000,"goldDataChart":[2147],"gemDataChart":[2],"cupDataChart":[2]})",
                                     "x", fits, error))
        << error;
}

}  // namespace
}  // namespace hf::testing
