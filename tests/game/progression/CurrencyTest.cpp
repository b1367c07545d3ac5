/*
 * Checks how Currency turns balances into numbers in PlayerPrefs and back: coins are stored as the
 * balance times a chart entry, together with that entry's position and a filler. The tests build a
 * scene with SceneWithCurrency, whose first frame runs Start, and compare the fields in memory
 * with the raw integers in the store. Numbers and tags that a load should see must therefore be in
 * the store before the scene is built. Tests of saving call SaveCoins or AddData on the live
 * object and then load again, so that both directions are checked against each other.
 */
#include "game/progression/Currency.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <tuple>

#include "game/progression/PrefKeys.h"
#include "platform/core/Log.h"
#include "game/progression/ProgressionFixture.h"

namespace hf::testing {
namespace {

using CurrencyTest = ProgressionFixture;

// The defaulted comparison goes member by member and gives std::set its ordering, so two saves
// count as equal only when all three numbers match.
struct Stored {
    int32_t amount, position, filler;
    auto operator<=>(const Stored&) const = default;
};

// Reads the store directly instead of asking Currency, so the test sees the encoded numbers and
// not the decoded balance.
Stored StoredCoins() {
    return {PlayerPrefs::GetInt(prefs::data_10), PlayerPrefs::GetInt(prefs::data_12), PlayerPrefs::GetInt(prefs::data_14)};
}

TEST_F(CurrencyTest, SavingTheSameBalanceAgainChangesTheStoredNumbersButNotTheBalance) {
    PlayerPrefs::SetInt(prefs::save_system, prefs::kSaveSystemTag);
    Currency& currency = SceneWithCurrency();
    std::set<Stored> seen;
    for (int i = 0; i < 12; ++i) {
        currency.SaveCoins(750);
        const Stored s = StoredCoins();
        ASSERT_GE(s.position, 0);
        ASSERT_LT(s.position, static_cast<int32_t>(charts.goldDataChart.size()));
        // The expected product is built from the entry at the stored position, whichever one the
        // save drew. With an entry of 17 the amount would be 750 * 17 = 12750.
        EXPECT_EQ(s.amount, 750 * charts.goldDataChart[static_cast<size_t>(s.position)]);
        // This also means that the drawn entry may not be 1, since that would store the balance as
        // it is.
        EXPECT_NE(s.amount, 750) << "the raw store does not show the balance";
        EXPECT_GE(s.filler, 0);
        EXPECT_LT(s.filler, 100);
        seen.insert(s);
        // A wrong value in memory forces LoadCoins to bring 750 back from the store; without it
        // the check would pass even if the load did nothing.
        currency.coins = -1;
        currency.LoadCoins();
        EXPECT_EQ(currency.coins, 750);
    }
    // The set keeps distinct triples only. Four different ones out of twelve saves are enough, so
    // a few repeated draws do not fail the test.
    EXPECT_GT(seen.size(), 3u) << "every save draws its own chart position and filler";
}

TEST_F(CurrencyTest, AddDataAddsDifferencesAndNeverLeavesABalanceBelowZero) {
    struct Case {
        int32_t start, delta, expected;
    };
    // A marker, not an amount: a balance cannot be below 0, so -1 is free to stand for
    // charts.maxBalance, which is known only once the fixture has loaded the charts.
    constexpr int32_t kLimit = -1;  // the highest balance the charts allow
    // The row near the top of the range needs a sum wider than 32 bits: wrapped, it would come out
    // as -7 and be raised to 0 instead of ending at the limit. An ordinary loss such as 4 - 10 =
    // -6 ends at 0.
    const Case cases[] = {
        {4, -10, 0}, {0, -1, 0}, {10, 25, 35}, {100, -100, 0}, {100, -99, 1},
        {std::numeric_limits<int32_t>::max() - 5, std::numeric_limits<int32_t>::max(), kLimit},
        {5, std::numeric_limits<int32_t>::min(), 0},
    };
    PlayerPrefs::SetInt(prefs::save_system, prefs::kSaveSystemTag);
    Currency& currency = SceneWithCurrency();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.delta));
        LogCapture quiet;
        currency.coins = c.start;
        currency.gems = c.start;
        currency.cups = c.start;
        currency.AddData(c.delta, c.delta, c.delta);
        const int32_t expected = c.expected == kLimit ? charts.maxBalance : c.expected;
        EXPECT_EQ(currency.coins, expected);
        EXPECT_EQ(currency.gems, expected);
        EXPECT_EQ(currency.cups, expected);
        // Loading replaces the three fields from the store, so the second round of checks shows
        // that AddData saved the limited values and did not only change memory.
        currency.LoadCurrencies();
        EXPECT_EQ(currency.coins, expected) << "what is stored decodes to the same";
        EXPECT_EQ(currency.gems, expected);
        EXPECT_EQ(currency.cups, expected);
    }
}

TEST_F(CurrencyTest, AddDataOfTenLostCupsFromFourLeavesZeroAndTouchesNothingElse) {
    PlayerPrefs::SetInt(prefs::save_system, prefs::kSaveSystemTag);
    Currency& currency = SceneWithCurrency();
    currency.SaveCoins(750);
    currency.SaveGems(100);
    currency.SaveCups(4);
    currency.AddData(0, 0, -10);
    // The results are read from a second Currency, which can know only what the store holds. Its
    // cups are 4 - 10, raised to 0, and the zero deltas have left coins and gems alone.
    Currency& next = SceneWithCurrency();
    EXPECT_EQ(next.cups, 0);
    EXPECT_EQ(next.coins, 750);
    EXPECT_EQ(next.gems, 100);
}

TEST_F(CurrencyTest, OnlySaveSystemOneHundredDecodesTheStoredBalances) {
    const int32_t tags[] = {0, 1, 99, 101, -100, 100};
    for (int32_t tag : tags) {
        SCOPED_TRACE(tag);
        // The pass before left its own tag in the store, so the valid one is put back before the
        // writer's scene starts.
        PlayerPrefs::SetInt(prefs::save_system, prefs::kSaveSystemTag);
        Currency& writer = SceneWithCurrency();
        writer.SaveCoins(750);
        writer.SaveGems(100);
        writer.SaveCups(100);
        PlayerPrefs::SetInt(prefs::save_system, tag);
        // These values are set before the first frame, so Start meets them already in place. Cups
        // are left at their initial 0, which is why the undecoded case expects 5, 6, 0.
        Currency& reader = SceneWithCurrency([](Currency& c) {
            c.coins = 5;
            c.gems = 6;
        });
        EXPECT_EQ(reader.saveMethod, tag);
        if (tag == prefs::kSaveSystemTag) {
            EXPECT_EQ(std::tie(reader.coins, reader.gems, reader.cups), std::make_tuple(750, 100, 100));
        } else {
            EXPECT_EQ(std::tie(reader.coins, reader.gems, reader.cups), std::make_tuple(5, 6, 0))
                << "balances keep what the scene set";
        }
    }
}

TEST_F(CurrencyTest, DebugModeLogsGemsCoinsCupsOnLoadAndEachSave) {
    PlayerPrefs::SetInt(prefs::save_system, prefs::kSaveSystemTag);
    Currency& writer = SceneWithCurrency([](Currency& c) { c.debug_mode = true; });
    // The capture begins after the scene has started, which keeps the lines logged by loading out
    // of the list of saves.
    LogCapture saves;
    writer.SaveCoins(750);
    writer.SaveGems(100);
    writer.SaveCups(42);
    std::vector<std::string> lines;
    for (const auto& e : saves.entries()) lines.push_back(e.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"coins saved : 750", "gems saved : 100", "cups saved : 42"}));

    LogCapture loads;
    SceneWithCurrency([](Currency& c) { c.debug_mode = true; });
    lines.clear();
    for (const auto& e : loads.entries()) lines.push_back(e.text);
    // The vectors are compared in order: loading reports gems before coins, while the saves above
    // were logged in the order of the calls.
    EXPECT_EQ(lines, (std::vector<std::string>{"gem loaded : 100", "coins loaded : 750", "cups loaded : 42"}));

    LogCapture silent;
    Currency& quiet = SceneWithCurrency();
    quiet.SaveCoins(1);
    EXPECT_TRUE(silent.entries().empty()) << "without debug_mode nothing is logged";
}

TEST_F(CurrencyTest, AStoredChartPositionOutsideTheChartDecodesToZeroWithAnError) {
    PlayerPrefs::SetInt(prefs::save_system, prefs::kSaveSystemTag);
    const int32_t size = static_cast<int32_t>(charts.goldDataChart.size());
    // The chart's size is the first position past its end, so the list covers the nearest wrong
    // value on either side and far ones too.
    for (int32_t position : {size, size + 1000, -1, std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(position);
        // The amount must not point to one single entry of the shipped chart, or it would be
        // recovered with a warning, as the next test shows, and no error would be logged.
        PlayerPrefs::SetInt(prefs::data_10, 7500);
        PlayerPrefs::SetInt(prefs::data_12, position);
        LogCapture log;
        // Starting from 9 shows that the 0 is the result of the load and not a field left
        // untouched.
        Currency& currency = SceneWithCurrency([](Currency& c) { c.coins = 9; });
        EXPECT_EQ(currency.coins, 0);
        EXPECT_EQ(log.Count("outside its chart", LogLevel::Error), 1);
    }
}

TEST_F(CurrencyTest, APositionOutsideTheChartIsRecoveredWhenExactlyOneEntryDividesTheStoredAmount) {
    PlayerPrefs::SetInt(prefs::save_system, prefs::kSaveSystemTag);
    struct Case {
        std::vector<int32_t> chart;
        int32_t amount, position, coins;
        bool recovered;
    };
    // Recovery looks for the one entry that divides the amount without remainder. 838 * 211 =
    // 176818 leaves 1 when divided by 17 and 17 when divided by 23, so only 211 fits and the
    // balance is 838. The amount 8 fits both 2 and 4, so neither answer is taken.
    const Case cases[] = {
        {{17, 23, 211}, 838 * 211, 12, 838, true},  // a chart position past the end
        {{17, 23, 211}, 838 * 23, -4, 838, true},
        {{17, 23, 211}, 0, 40, 0, true},            // nothing stored fits only 0
        {{2, 4}, 8, 5, 0, false},                    // 4 or 2 balances: no way to tell
        {{17, 23}, 838 * 211, 12, 0, false},         // its entry was cut from the chart
        {{17}, -17, 3, 0, false},                    // below 0 is no balance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " at " + std::to_string(c.position));
        PlayerPrefs::SetInt(prefs::data_10, c.amount);
        PlayerPrefs::SetInt(prefs::data_12, c.position);
        LogCapture log;
        Currency& currency = SceneWithCurrency([&](Currency& cur) { cur.goldDataChart = c.chart; });
        EXPECT_EQ(currency.coins, c.coins);
        // One line is logged for each load, and its level tells the outcome: a warning when the
        // balance was recovered, an error when it was given up as 0.
        EXPECT_EQ(log.Count("outside its chart", LogLevel::Warning), c.recovered ? 1 : 0);
        EXPECT_EQ(log.Count("outside its chart", LogLevel::Error), c.recovered ? 0 : 1);
    }
}

TEST_F(CurrencyTest, AnAmountWhosePositionIsMissingIsRecoveredNotDividedByTheFirstEntry) {
    PlayerPrefs::SetInt(prefs::save_system, prefs::kSaveSystemTag);
    // An absent position reads as 0, which is also a valid position, here that of entry 17.
    // Dividing by it would give 10401 coins instead of 838, so the load has to tell an absent key
    // from a stored 0.
    PlayerPrefs::SetInt(prefs::data_10, 838 * 211);  // its position set aside as unreadable
    LogCapture log;
    Currency& currency = SceneWithCurrency([](Currency& c) { c.goldDataChart = {17, 23, 211}; });
    EXPECT_EQ(currency.coins, 838);
    EXPECT_EQ(log.Count("chart position of coins is missing", LogLevel::Warning), 1);
}

TEST_F(CurrencyTest, AnUnreadableBalanceKeepsItsStoredNumbersUntilThePlayerEarnsItAgain) {
    PlayerPrefs::SetInt(prefs::save_system, prefs::kSaveSystemTag);
    PlayerPrefs::SetInt(prefs::data_10, 838 * 211);
    PlayerPrefs::SetInt(prefs::data_12, 12);
    LogCapture log;
    Currency& currency = SceneWithCurrency([](Currency& c) { c.goldDataChart = {17, 23}; });
    ASSERT_EQ(currency.coins, 0);
    // Gems and cups do change in this call, but the zero coin delta must not write the 0 held in
    // memory over a product that a fuller chart could still decode.
    currency.AddData(0, 1, -10);  // a loss: no coins earned
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::data_10), 838 * 211) << "the stored coins are not overwritten with 0";
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::data_12), 12);
    currency.AddData(89, 0, 0);  // a win pays coins: the player has a balance to save again
    EXPECT_EQ(currency.coins, 89);
    // The reload gives 89, so the new save has replaced the unreadable product and position with a
    // pair this chart can decode.
    currency.LoadCoins();
    EXPECT_EQ(currency.coins, 89);
}

TEST_F(CurrencyTest, ADecodedBalanceOutsideZeroToTheMaximumIsClampedWithAWarning) {
    PlayerPrefs::SetInt(prefs::save_system, prefs::kSaveSystemTag);
    struct Case {
        int32_t amount, coins;
        bool warned;
    };
    // Position 0 is valid here, so this is clamping and not recovery: 1700 / 17 = 100 is still
    // allowed, 1717 / 17 = 101 is lowered to 100, and -85 / 17 = -5 is raised to 0.
    const Case cases[] = {{-5 * 17, 0, true}, {std::numeric_limits<int32_t>::min(), 0, true},
                          {100 * 17, 100, false}, {101 * 17, 100, true}, {std::numeric_limits<int32_t>::max(), 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        PlayerPrefs::SetInt(prefs::data_10, c.amount);
        PlayerPrefs::SetInt(prefs::data_12, 0);
        LogCapture log;
        Currency& currency = SceneWithCurrency([](Currency& cur) {
            cur.goldDataChart = {17};
            cur.maxBalance = 100;
        });
        EXPECT_EQ(currency.coins, c.coins);
        EXPECT_EQ(log.Contains("is outside 0 to 100", LogLevel::Warning), c.warned);
    }
}

TEST_F(CurrencyTest, ABalanceBeyondTheLimitIsSavedAsTheLimitSoTheStoredProductFits) {
    Currency& currency = SceneWithCurrency([](Currency& c) {
        c.goldDataChart = {1000};
        c.maxBalance = std::numeric_limits<int32_t>::max();
    });
    // The division rounds down to 2147483. Times 1000 that is 2147483000, which fits in 32 bits,
    // while one coin more would give 2147484000 and overflow.
    const int32_t limit = std::numeric_limits<int32_t>::max() / 1000;
    EXPECT_EQ(currency.LimitFor(currency.goldDataChart), limit);
    LogCapture log;
    currency.SaveCoins(std::numeric_limits<int32_t>::max());
    // The field in memory is lowered together with the stored number, so the running game and the
    // next load agree.
    EXPECT_EQ(currency.coins, limit);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::data_10), limit * 1000);
    EXPECT_TRUE(log.Contains("beyond the limit", LogLevel::Warning));
    currency.LoadCoins();
    EXPECT_EQ(currency.coins, limit);
}

TEST_F(CurrencyTest, AChartThatCannotEncodeRefusesToSaveAndKeepsTheStoredNumbers) {
    PlayerPrefs::SetInt(prefs::data_10, 1234);
    // An empty chart has no entry to draw, a 0 would store 0 for every balance, and a negative
    // entry would store a negative amount. One bad entry is enough to refuse, even though the 3
    // beside it could encode.
    for (const std::vector<int32_t>& chart : {std::vector<int32_t>{}, {3, 0}, {-2}}) {
        Currency& currency = SceneWithCurrency([&](Currency& c) { c.goldDataChart = chart; });
        LogCapture log;
        currency.SaveCoins(50);
        EXPECT_EQ(currency.coins, 50);
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::data_10), 1234);
        // The position key stays absent too, so a refused save leaves no half-written pair behind.
        EXPECT_FALSE(PlayerPrefs::HasKey(prefs::data_12));
        EXPECT_TRUE(log.Contains("coins not saved", LogLevel::Error));
    }
}

}  // namespace
}  // namespace hf::testing
