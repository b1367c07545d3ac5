/*
 * Checks what a finished match pays and stores. Each test puts a streak or balances in the
 * preferences, builds a pay-out scene, calls CalculateRewards and compares the prizes with the
 * stored values. The streak is read from the preferences and a win raises it before the prizes are
 * worked out, so tests store the streak before the match. Balances are also read back through a
 * second scene or LoadCurrencies, which shows that they reached the store and not just the live
 * object.
 */
#include "game/progression/RewardsManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/hud/UI.h"
#include "game/progression/FirstLaunch.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/ProgressionFixture.h"
#include "platform/ui/Text.h"

namespace hf::testing {
namespace {

class RewardsManagerTest : public ProgressionFixture {
protected:
    // A match scene's pay-out side: the Currency, the rewards and a results screen with its
    // labels, after the first frame.
    RewardsManager& PayScene() {
        // The callback runs before the first frame, so the links between Currency, rewards and
        // screen are complete when Start runs.
        Currency& currency = SceneWithCurrency([this](Currency& c) {
            GameObject& go = c.gameObject();
            rewards = &go.AddComponent<RewardsManager>();
            rewards->currency = &c;
            rewards->winStreakPanel = &go.scene().CreateGameObject("WinStreak");
            ui = &go.scene().CreateGameObject("HUD").AddComponent<UI>();
            ui->coin_text = &go.scene().CreateGameObject("Coins").AddComponent<Text>();
            ui->streak_text = &go.scene().CreateGameObject("Streak").AddComponent<Text>();
            // The order matters: the last argument of CalculateRewards is the index of the medal
            // to show.
            ui->medals = {&go.scene().CreateGameObject("Mvp"), &go.scene().CreateGameObject("Second")};
            rewards->ui = ui;
        });
        // The local reference hides the member of the same name, hence this->.
        this->currency = &currency;
        return *rewards;
    }

    RewardsManager* rewards = nullptr;
    Currency* currency = nullptr;
    UI* ui = nullptr;
};

// Expected prizes of a win without kills, keyed by the streak including that win.
struct StreakCase {
    int streakAfter;
    int coins;
    int cups;
    int gems;
};

// Wins with the match end's arguments and no kills, by the streak the win makes.
TEST_F(RewardsManagerTest, AWinPaysByTheStreakItMakesAndTheStreakPartStopsGrowingAtTen) {
    const StreakCase cases[] = {{1, 28, 26, 1}, {2, 29, 27, 1}, {3, 31, 29, 1}, {4, 33, 31, 2},
                                {5, 35, 32, 2}, {6, 36, 34, 2}, {7, 38, 36, 2}, {8, 40, 37, 2},
                                {9, 42, 39, 2}, {10, 43, 40, 2}, {11, 43, 40, 2}, {25, 43, 40, 2}};
    for (const StreakCase& c : cases) {
        // The win itself adds one: storing 9 gives streak 10 and 43 coins, and storing 24 gives
        // streak 25 and still 43. The second gem appears from streak 4.
        PlayerPrefs::SetInt(prefs::win_streak, c.streakAfter - 1);
        RewardsManager& r = PayScene();
        r.CalculateRewards(true, 0, true, 0);
        EXPECT_EQ(r.coinPrize, c.coins) << "streak " << c.streakAfter;
        EXPECT_EQ(r.cupPrize, c.cups) << "streak " << c.streakAfter;
        EXPECT_EQ(r.gemPrize, c.gems) << "streak " << c.streakAfter;
        EXPECT_EQ(r.xpPrize, 10) << "streak " << c.streakAfter;
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::win_streak), c.streakAfter);
    }
}

TEST_F(RewardsManagerTest, TheFirstWinWithThreeKillsPaysIntoTheBalancesAndShowsTheNumbers) {
    RewardsManager& r = PayScene();
    // Must come before the payment, which is added to these starting balances.
    FirstLaunch::SetDefault(*currency);
    r.CalculateRewards(true, 3, true, 0);

    // 28 for a first win, as in the table above, plus 5 for each of the three kills. Experience
    // works alike: 10 for the win and 15 for the kills make 25.
    EXPECT_EQ(r.coinPrize, 43);
    EXPECT_EQ(r.cupPrize, 26);
    EXPECT_EQ(r.gemPrize, 1);
    EXPECT_EQ(r.xpPrize, 25);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::win_streak), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::xp), 125) << "the first-launch 100 plus the prize";
    Currency& next = SceneWithCurrency();  // a later scene decodes what was stored
    EXPECT_EQ(next.coins, 750 + 43);
    EXPECT_EQ(next.gems, 100 + 1);
    EXPECT_EQ(next.cups, 100 + 26);
}

TEST_F(RewardsManagerTest, ALossWithTwelveKillsResetsTheStreakAndTakesCupsDownToZeroAtMost) {
    // Marks the balances as being in their stored form before the scene loads them.
    PlayerPrefs::SetInt(prefs::save_system, prefs::kSaveSystemTag);
    PlayerPrefs::SetInt(prefs::win_streak, 5);
    RewardsManager& r = PayScene();
    // The arguments are coins, gems and cups, in that order.
    currency->AddData(20, 3, 4);
    r.CalculateRewards(false, 12, true, 0);

    // Kills earn coins only in a win, but they still earn experience: 12 x 5 = 60, without the 10
    // for winning.
    EXPECT_EQ(r.coinPrize, 0);
    EXPECT_EQ(r.gemPrize, 1);
    // The prize keeps its full negative value; only the balance stops at 0.
    EXPECT_EQ(r.cupPrize, -10);
    EXPECT_EQ(r.xpPrize, 60);
    EXPECT_EQ(r.streak, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::win_streak), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::xp), 60);
    EXPECT_FALSE(r.winStreakPanel->activeSelf());
    Currency& next = SceneWithCurrency();
    EXPECT_EQ(next.coins, 20);
    EXPECT_EQ(next.gems, 4);
    EXPECT_EQ(next.cups, 0) << "4 cups minus 10 stops at 0";
}

TEST_F(RewardsManagerTest, AWinAfterThreeWinsEarnsTheStreakGemAndTenKillsAnother) {
    PlayerPrefs::SetInt(prefs::win_streak, 3);
    RewardsManager& r = PayScene();
    r.CalculateRewards(true, 10, false, 0);
    EXPECT_EQ(r.gemPrize, 2) << "no most-valuable gem, but streak 4 and ten kills";
    // 70 x 0.7 is 49, and halving it as an integer gives 24.
    EXPECT_EQ(r.coinPrize, 50 + 24) << "5 per kill plus half of trunc(70 x 0.7)";
    EXPECT_EQ(r.xpPrize, 60);
}

TEST_F(RewardsManagerTest, TheResultsScreenShowsThePrizesAndTheMedalOfTheRank) {
    RewardsManager& r = PayScene();
    r.CalculateRewards(true, 3, true, 1);
    EXPECT_EQ(ui->coin_text->text, "43");
    EXPECT_EQ(ui->streak_text->text, "1");
    // Rank 1 lights the second medal and must leave the first one off; the coins are the same 43
    // as for rank 0.
    EXPECT_FALSE(ui->medals[0]->activeSelf());
    EXPECT_TRUE(ui->medals[1]->activeSelf());
}

TEST_F(RewardsManagerTest, ASecondCalculationInTheSameMatchPaysNothing) {
    RewardsManager& r = PayScene();
    r.CalculateRewards(true, 3, true, 0);
    const int coins = currency->coins;
    LogCapture log;
    r.CalculateRewards(true, 3, true, 0);
    // A loss as the repeated call would reset the streak if it got through, so the streak of 1
    // below covers that path too.
    r.CalculateRewards(false, 0, true, 0);
    EXPECT_EQ(currency->coins, coins);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::xp), 25);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::win_streak), 1);
    EXPECT_EQ(log.Count("already paid", LogLevel::Warning), 2);
}

TEST_F(RewardsManagerTest, WithoutACurrencyTheExperienceAndStreakAreStillStored) {
    RewardsManager& r = PayScene();
    // Experience and streak go straight to the preferences, so a missing Currency may cost only
    // the coins, gems and cups.
    r.currency = nullptr;
    LogCapture log;
    r.CalculateRewards(true, 0, true, 0);
    EXPECT_EQ(log.Count("no Currency", LogLevel::Error), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::xp), 10);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::win_streak), 1);
}

TEST_F(RewardsManagerTest, AStreakOrExperienceAtTheTopOfTheRangeSaturatesInsteadOfWrapping) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t streak, xp;
        bool win;
        int kills;
        int32_t streakAfter, xpAfter, coins;
    };
    // In the third row 10 experience is added to a value 5 below the maximum, so it stops there.
    // In the last row the coin prize itself is held at the maximum, before it is added to a
    // balance.
    const Case cases[] = {
        {kMax, 100, true, 3, kMax, 125, 15 + 43},  // the streak part of the base stays at 50
        {kMax - 1, 100, true, 0, kMax, 110, 43},
        {2, kMax - 5, true, 0, 3, kMax, 31},       // experience stops at the top
        {-7, 100, true, 0, 1, 110, 28},            // a stored streak below 0 counts as none
        {0, -50, false, 0, 0, 0, 0},               // experience never goes below 0
        {0, 100, true, kMax, 1, kMax, kMax},       // absurd kill counts cannot wrap the prizes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("streak " + std::to_string(c.streak) + ", xp " + std::to_string(c.xp));
        LogCapture quiet;
        PlayerPrefs::SetInt(prefs::win_streak, c.streak);
        PlayerPrefs::SetInt(prefs::xp, c.xp);
        RewardsManager& r = PayScene();
        // A balance above zero makes adding the maximum prize overflow unless the sum is limited
        // too.
        currency->coins = 838;
        currency->cups = 126;
        r.CalculateRewards(c.win, c.kills, true, 0);
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::win_streak), c.streakAfter);
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::xp), c.xpAfter);
        EXPECT_EQ(r.coinPrize, c.coins);
        EXPECT_GE(currency->coins, 838) << "a payment never takes coins";
        // Reads the balance back from the store, so a wrapped value there is caught even when the
        // live one was right.
        currency->LoadCurrencies();
        EXPECT_GE(currency->coins, 838) << "nor does the stored balance";
    }
}

}  // namespace
}  // namespace hf::testing
