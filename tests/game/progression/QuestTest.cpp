// Daily quests and the statistics they count against: the files as written, one draw a day,
// progress from the kills a match counts, one payment, and damaged files set aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "game/progression/PrefKeys.h"
#include "game/progression/Quest.h"
#include "game/progression/QuestManager.h"
#include "game/progression/RewardsManager.h"
#include "game/progression/StatsManager.h"
#include "platform/core/Random.h"
#include "platform/device/Screen.h"
#include "platform/storage/Files.h"
#include "platform/storage/StoreFaultInjection.h"
#include "platform/storage/TempFolder.h"
#include "game/progression/ProgressionFixture.h"

namespace hf::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test a data folder of its own and a calendar it controls: Quest::today reads the
// member day, so ++day is the next morning. OpenMenu and PayMatch build the two kinds of scene
// that take turns in the game, and they share state only through the files and the preference
// store.
class QuestTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("herofront-quest-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Application::SetPersistentDataPath(dir.string());
        // The function holds a pointer to this fixture, so TearDown has to replace it before the
        // object is gone.
        Quest::today = [this] { return day; };
        // Balances kept in their stored form, as after a first launch.
        PlayerPrefs::SetInt(prefs::save_system, prefs::kSaveSystemTag);
    }
    void TearDown() override {
        Quest::today = Quest::LocalDay;
        Application::SetPersistentDataPath("");
        fs::remove_all(dir);
        ProgressionFixture::TearDown();
    }
    // A menu-like scene: statistics, a currency and the daily quest slots.
    std::vector<Quest*> OpenMenu(std::vector<int> slots = {0}) {
        // These pointers and the member currency belong to the newest menu, so the tests fetch
        // them again after each call.
        std::vector<Quest*> quests;
        Load([&](Scene& s) {
            GameObject& root = s.CreateGameObject("Quests");
            auto& stats = root.AddComponent<StatsManager>();
            currency = &root.AddComponent<Currency>();
            currency->UseCharts(charts);
            for (int slot : slots) {
                auto& q = s.CreateGameObject("Quest" + std::to_string(slot)).AddComponent<Quest>();
                q.quest_index = slot;
                q.statsManager = stats;
                q.currency = *currency;
                quests.push_back(&q);
            }
        }, "menu" + std::to_string(++menus));
        // The links are in place before this first frame, in which the quests are loaded or drawn
        // and completed ones are paid. The caller gets them in their final state.
        Step();
        return quests;
    }
    // A match scene that pays `kills` kills, won or lost.
    void PayMatch(bool win, int kills) {
        RewardsManager* rewards = nullptr;
        Load([&](Scene& s) {
            GameObject& root = s.CreateGameObject("Match");
            rewards = &root.AddComponent<RewardsManager>();
            rewards->currency = &root.AddComponent<Currency>();
            rewards->currency->UseCharts(charts);
        }, "match" + std::to_string(++matches));
        // The frame comes before the payment so that Currency has loaded the stored balance by the
        // time the reward is added to it.
        Step();
        LogCapture quiet;  // no results screen in this scene
        rewards->CalculateRewards(win, kills, true, 0);
    }
    // An absent file reads as empty text, so a comparison with "" also tells whether the file
    // exists.
    std::string Read(const std::string& name) { return Files::ReadAllText((dir / name).string()).value_or(""); }
    int BrokenFiles(const std::string& prefix) {
        int n = 0;
        // Searching backwards from position 0 matches only at the start of the name, and each
        // match adds 1 to the count.
        for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().rfind(prefix + ".broken-", 0) == 0;
        return n;
    }

    fs::path dir;
    int32_t day = 1000;
    int menus = 0;
    int matches = 0;
    Currency* currency = nullptr;
};

TEST_F(QuestTest, ADrawnQuestAsksForTenToFiftyKillsWithARewardNearTwentyCoinsAKillLevel) {
    std::set<int> conditions;
    // Fixed seeds make the sixty draws the same on each run.
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Random::InitState(seed);
        ++day;  // a new day draws anew
        Quest& q = *OpenMenu()[0];
        const int h = q.condition / 10;
        // The division drops the last digit, so comparing with 10 * h rejects a condition such as
        // 35, which gives h = 3 but is not 30.
        ASSERT_TRUE(h >= 1 && h <= 5 && q.condition == 10 * h) << q.condition;
        // At 30 kills h is 3, so the reward lies between 50 and 80 coins.
        EXPECT_GE(q.coinReward, 20 * h - 10);
        EXPECT_LE(q.coinReward, 20 * h + 20);
        EXPECT_EQ(q.coinReward % 5, 0);
        EXPECT_EQ(q.additional_index, -1);
        conditions.insert(q.condition);
    }
    EXPECT_EQ(conditions, (std::set<int>{10, 20, 30, 40, 50}));
}

TEST_F(QuestTest, TheFileHoldsTheRecordsMembersInOrderWithTheStatisticLeftEmpty) {
    Quest& q = *OpenMenu({3})[0];
    // The text is compared character by character, so member order and spacing count. Reward and
    // condition are random and are taken from the live quest; the slot number 3 appears in both
    // the file's name and its first member.
    const std::string expected = "{\"quest_index\":3,\"index\":0,\"additional_index\":-1,\"coinReward\":" +
                                 std::to_string(q.coinReward) + ",\"gemReward\":0,\"itemRewardIndex\":0,"
                                 "\"capsuleRewardIndex\":0,\"condition\":" + std::to_string(q.condition) +
                                 ",\"stat_name\":\"\",\"stat_first\":0,\"stat_last\":0}";
    EXPECT_EQ(Read("Quest3.json"), expected);
    EXPECT_EQ(Read("Quest3.json").find("kills"), std::string::npos);
}

TEST_F(QuestTest, TheSameDayKeepsTheQuestAndTheNextDayDrawsANewOne) {
    Random::InitState(7);
    const int firstCondition = OpenMenu({0, 1})[0]->condition;
    const std::string file = Read("Quest0.json");
    EXPECT_NE(Read("Quest1.json"), "") << "each slot has its own file";
    // Another seed would most likely give another quest, so an unchanged condition and file show
    // that nothing was drawn.
    Random::InitState(99);
    EXPECT_EQ(OpenMenu({0, 1})[0]->condition, firstCondition);
    EXPECT_EQ(Read("Quest0.json"), file) << "a later start of the same day keeps the quest";
    // A new day draws anew (a few days, in case one draw happens to repeat the last).
    bool redrawn = false;
    // Stops at the first file that differs from the old one; only ten repeats in a row would fail.
    for (uint64_t seed = 1; seed <= 10 && !redrawn; ++seed) {
        ++day;
        Random::InitState(seed);
        OpenMenu({0});
        redrawn = Read("Quest0.json") != file;
    }
    EXPECT_TRUE(redrawn);
}

TEST_F(QuestTest, KillsCountedByMatchesCompleteTheQuestWhichPaysItsCoinsOnce) {
    ASSERT_TRUE(StatsManager::AddToFile(dir.string(), StatsManager::kKills, 7));
    Quest* q = OpenMenu()[0];
    // The count at the moment of the draw becomes the starting point, so the 7 earlier kills do
    // not help the quest along.
    EXPECT_EQ(q->stat_first, 7);
    EXPECT_EQ(q->Progress(), 0);
    const int32_t coinsBefore = currency->coins;
    const int32_t reward = q->coinReward;
    // Progress is the current count minus the starting one. For a condition of 30 the file now
    // holds 7 + 29 = 36 kills, which is one short.
    StatsManager::AddToFile(dir.string(), StatsManager::kKills, q->condition - 1);
    q = OpenMenu()[0];
    EXPECT_EQ(q->Progress(), q->condition - 1);
    EXPECT_FALSE(q->paid);
    EXPECT_EQ(currency->coins, coinsBefore);
    // Five more kills go past the condition and not just up to it, so completion must accept a
    // higher count. The payment happens while the menu opens.
    StatsManager::AddToFile(dir.string(), StatsManager::kKills, 5);
    q = OpenMenu()[0];
    EXPECT_TRUE(q->Completed());
    EXPECT_TRUE(q->paid);
    EXPECT_EQ(currency->coins, coinsBefore + reward);
    // The quest is still complete on this opening, so only the paid mark kept in the preferences
    // holds back a second reward.
    q = OpenMenu()[0];
    EXPECT_EQ(currency->coins, coinsBefore + reward) << "paid once";
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::QuestKey(prefs::quest_paid_prefix, 0)), 1);
}

TEST_F(QuestTest, AQuestCompletedButUnpaidIsPaidAtTheDayRolloverBeforeANewOneIsDrawn) {
    Quest* q = OpenMenu()[0];
    const int32_t coinsBefore = currency->coins;
    const int32_t reward = q->coinReward;
    StatsManager::AddToFile(dir.string(), StatsManager::kKills, q->condition);  // the last match of the day
    ++day;  // the menu opens again only the next day
    LogCapture log;
    // The old quest has to be settled first: a draw replaces its condition, reward and starting
    // count, and the coins could no longer be worked out.
    q = OpenMenu()[0];
    EXPECT_EQ(currency->coins, coinsBefore + reward) << "yesterday's quest is paid";
    EXPECT_EQ(log.Count("of an earlier day was paid", LogLevel::Info), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::QuestKey(prefs::quest_day_prefix, 0)), day) << "today's quest is drawn";
    EXPECT_FALSE(q->paid);
    // The new quest starts from the current count, so yesterday's kills do not carry over into it.
    EXPECT_EQ(q->Progress(), 0);
    OpenMenu();
    EXPECT_EQ(currency->coins, coinsBefore + reward) << "paid once";

    ++day;  // an unfinished quest pays nothing at the rollover
    const int32_t coins = currency->coins;
    OpenMenu();
    EXPECT_EQ(currency->coins, coins);
}

TEST_F(QuestTest, EveryPaidMatchAddsThePlayersKillsToTheStatistics) {
    // A lost match counts as well as a won one: 3 + 12 = 15.
    for (const auto& [win, kills] : std::vector<std::pair<bool, int>>{{true, 3}, {false, 12}}) {
        RewardsManager* rewards = nullptr;
        Load([&](Scene& s) {
            GameObject& root = s.CreateGameObject("Match");
            rewards = &root.AddComponent<RewardsManager>();
            rewards->currency = &root.AddComponent<Currency>();
            rewards->currency->UseCharts(charts);
        }, "match" + std::to_string(kills));
        Step();
        LogCapture quiet;  // no results screen in this scene
        rewards->CalculateRewards(win, kills, true, 0);
    }
    EXPECT_EQ(Read("stats.json"), "{\"stat_names\":[\"kills\"],\"stat_data\":[15]}");
}

TEST_F(QuestTest, AMatchsKillsArePartOfItsPaymentAndAStatisticsFileLeftBehindCatchesUpAtTheNextStart) {
    PayMatch(true, 7);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::stat_kills), 7);
    // The quest is drawn at 7 kills, which fixes the starting point for the progress checked after
    // the interrupted write.
    Quest* q = OpenMenu()[0];
    EXPECT_EQ(q->stat_first, 7);
    // The game stops after the payment's commit, before the file is renamed into place: here the
    // write cannot make its temporary file.
    fs::create_directories(dir / "stats.json.tmp");
    {
        LogCapture log;
        PayMatch(false, 5);
        EXPECT_TRUE(log.Contains("Statistics could not be saved", LogLevel::Error));
    }
    fs::remove_all(dir / "stats.json.tmp");
    EXPECT_EQ(Read("stats.json"), "{\"stat_names\":[\"kills\"],\"stat_data\":[7]}") << "the file is behind";
    // Two records of the kills now disagree, 7 in the file and 12 in the preferences. The one
    // saved with the payment is ahead.
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::stat_kills), 12) << "the payment's commit holds the kills";

    LogCapture log;
    q = OpenMenu()[0];
    // The start of the menu raises the file to 12 before the progress is taken, and 12 - 7 = 5.
    EXPECT_EQ(q->Progress(), 5) << "no kill is lost to the quest";
    EXPECT_EQ(Read("stats.json"), "{\"stat_names\":[\"kills\"],\"stat_data\":[12]}");
    EXPECT_EQ(log.Count("kills brought up from 7 to 12", LogLevel::Info), 1);
    // Counting goes on from the raised number, so the next kill gives 13 and not 8.
    PayMatch(true, 1);
    EXPECT_EQ(Read("stats.json"), "{\"stat_names\":[\"kills\"],\"stat_data\":[13]}");
}

TEST_F(QuestTest, AMatchWhosePaymentTheStoreCannotKeepCountsNoKills) {
    // This match is paid into the working store and leaves 7 in the file, the number that must
    // still stand at the end.
    PayMatch(true, 7);
    TempFolder store;
    {
        // The block ends the life of this first store, so the file exists and is closed before it
        // is opened again below.
        auto made = PreferenceStore::Open(store / "prefs.db");
        made->SetInt(prefs::save_system, prefs::kSaveSystemTag);
    }
    // The fault has to be switched on before the opening, because that is when the store decides
    // to be read-only.
    StoreFaultInjection::SetDiskFull(true);  // too full to open for writing: read-only
    PlayerPrefs::Open(store / "prefs.db");
    ASSERT_TRUE(PlayerPrefs::store().readOnly());
    PayMatch(true, 4);
    // The switch is static and would reach into later tests if it stayed on.
    StoreFaultInjection::SetDiskFull(false);
    EXPECT_EQ(Read("stats.json"), "{\"stat_names\":[\"kills\"],\"stat_data\":[7]}")
        << "kills are counted with the payment or not at all";
    // Moves PlayerPrefs off the file before the temporary folder goes out of scope.
    PlayerPrefs::UseMemoryStore();
}

TEST_F(QuestTest, WithoutAStatisticsFileProgressStartsAtZeroAndCountingSaturates) {
    Quest* q = OpenMenu()[0];
    EXPECT_EQ(q->stat_first, 0);
    // Opening a menu only reads the statistics; the file is first made when kills are counted.
    EXPECT_FALSE(Files::Exists((dir / "stats.json").string()));
    StatsManager::AddToFile(dir.string(), StatsManager::kKills, 2'000'000'000);
    // The sum of 4000000000 does not fit in 32 bits, so the count stops at 2147483647 instead of
    // turning negative.
    StatsManager::AddToFile(dir.string(), StatsManager::kKills, 2'000'000'000);
    EXPECT_EQ(Read("stats.json"), "{\"stat_names\":[\"kills\"],\"stat_data\":[2147483647]}");
}

TEST_F(QuestTest, DamagedFilesAreSetAsideOnceAndReplacedWithoutTouchingAnythingElse) {
    struct Case {
        const char* file;
        const char* text;
    };
    const Case cases[] = {
        {"Quest0.json", "{\"quest_index\":0,\"condi"},            // truncated
        {"Quest0.json", "not json at all"},                       // not JSON
        {"Quest0.json", "{\"condition\":\"ten\"}"},                // wrong type
        {"stats.json", "{\"stat_names\":[\"kills\"],\"stat_data\":[1,2]}"},  // lists of different lengths
        {"stats.json", "[1,2,3]"},                                // not an object
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Leaves a sound quest and its day mark for today, so the damaged text that follows is met
        // by a menu that expects a usable file.
        OpenMenu();
        // An unrelated preference, used to show that replacing a file does not reset the rest of
        // the progress.
        PlayerPrefs::SetInt(prefs::xp, 1234);
        { std::ofstream(dir / c.file) << c.text; }
        LogCapture log;
        Quest& q = *OpenMenu()[0];
        // Exactly one file is set aside and one error logged for each damaged file, although the
        // file just written is read by more than one step of the menu's life.
        EXPECT_EQ(BrokenFiles(c.file), 1);
        EXPECT_EQ(log.Count("Damaged", LogLevel::Error), 1);
        EXPECT_GE(q.condition, 10) << "a fresh quest stands";
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::xp), 1234);
        const std::string fresh = Read("Quest0.json");
        EXPECT_NE(fresh.find("\"quest_index\":0"), std::string::npos);
    }
}

// A quest file of today, complete by the statistics, carrying `file` as its text.
TEST_F(QuestTest, ANumberOutOfBoundsInAQuestOrStatisticsFileSetsItAsideAndPaysNothing) {
    struct Case {
        const char* file;
        std::string text;
    };
    // Builds a record that is well formed apart from the one or two numbers passed in, so the
    // bounds alone decide whether it is accepted.
    auto quest = [](const std::string& reward, const std::string& condition = "10") {
        return "{\"quest_index\":0,\"index\":0,\"additional_index\":-1,\"coinReward\":" + reward +
               ",\"gemReward\":0,\"itemRewardIndex\":0,\"capsuleRewardIndex\":0,\"condition\":" + condition + "}";
    };
    const Case cases[] = {
        {"Quest0.json", quest("-1000000")},     // would take the player's coins
        {"Quest0.json", quest("4294967295")},   // wraps to -1 in 32 bits
        {"Quest0.json", quest("1e308")},        // beyond every integer
        {"Quest0.json", quest("12.5")},         // not a whole number
        {"Quest0.json", quest("1001")},         // more than any quest pays
        {"Quest0.json", quest("50", "-10")},    // complete before a kill
        {"Quest0.json", quest("50", "0")},
        {"stats.json", "{\"stat_names\":[\"kills\"],\"stat_data\":[1e308]}"},
        {"stats.json", "{\"stat_names\":[\"kills\"],\"stat_data\":[-5]}"},
        {"stats.json", "{\"stat_names\":[\"kills\"],\"stat_data\":[4294967295]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Clearing the folder does not clear the preferences, where the day of the last draw is
        // kept, so a new day is needed to get a fresh draw in each pass.
        ++day;
        StatsManager::AddToFile(dir.string(), StatsManager::kKills, 40);
        OpenMenu();  // today's quest, drawn at 40 kills
        // Pins the starting count to 40, so the progress in the next step does not depend on what
        // earlier passes stored.
        PlayerPrefs::SetInt(prefs::QuestKey(prefs::quest_first_prefix, 0), 40);
        currency->SaveCoins(500);
        if (std::string(c.file) == "Quest0.json") {
            // The count becomes 40 + 60 = 100, a progress of 60 against a highest drawn condition
            // of 50. A bad record that was accepted would therefore be paid at once and show in
            // the coins.
            StatsManager::AddToFile(dir.string(), StatsManager::kKills, 60);  // complete by any sound condition
        }
        { std::ofstream(dir / c.file) << c.text; }
        LogCapture log;
        Quest& q = *OpenMenu()[0];
        EXPECT_EQ(BrokenFiles(c.file), 1) << "set aside as damaged";
        EXPECT_EQ(log.Count("Damaged", LogLevel::Error), 1);
        // The bounds follow from the draw: 20 * 1 - 10 = 10 for the smallest quest and 20 * 5 + 20
        // = 120 for the largest.
        EXPECT_GE(q.coinReward, 10);
        EXPECT_LE(q.coinReward, 120);
        EXPECT_FALSE(q.paid) << "a fresh quest, not yet complete";
        // The 500 saved before the damage must come through exactly, which rules out both a
        // payment and a negative reward.
        EXPECT_EQ(currency->coins, 500) << "nothing paid or taken";
    }
}

TEST_F(QuestTest, LoadingAQuestWithoutAFileSaysSoAndKeepsItsValues) {
    Quest& q = *OpenMenu()[0];
    const int condition = q.condition;
    // The path is taken from the quest itself, so the file removed is the one LoadQuest will look
    // for.
    Files::Delete(q.save_dir);
    LogCapture log;
    q.LoadQuest();
    EXPECT_TRUE(log.Contains("No data found in dir", LogLevel::Error));
    // A failed load must leave the quest in memory usable, with the condition it had before the
    // call.
    EXPECT_EQ(q.condition, condition);
}

}  // namespace
}  // namespace hf::testing
