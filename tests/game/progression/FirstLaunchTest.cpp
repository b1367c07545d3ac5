/*
 * Checks the values FirstLaunch::SetDefault writes into an empty store, and what FirstLaunchGuard
 * does with a store file whose "launch" value is gone or unreadable. A table in this file lists
 * the expected values, and ExpectFirstLaunchState compares the store with it for both a new and a
 * reset store. The damage test works on a real database file, which it closes, edits through
 * SQLite and opens again. SetDefault also changes the application's target frame rate, so the
 * tests that run it remember the old rate and put it back at the end.
 */
#include "game/progression/FirstLaunch.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "game/progression/FirstLaunchGuard.h"
#include "platform/core/Log.h"
#include "platform/storage/TempFolder.h"

#include "game/progression/PrefKeys.h"
#include "platform/device/Screen.h"
#include "game/progression/ProgressionFixture.h"

namespace hf::testing {
namespace {

using FirstLaunchTest = ProgressionFixture;

// The first-launch table as the game documents it, written out once more by hand.
struct Expected {
    // The kind decides which of i, f and s is compared; the other two are placeholders.
    const char* key;
    PrefKind kind;
    int32_t i;
    float f;
    const char* s;
};
// The order of the rows matters, because it is compared with the order of the keys in the store.
const Expected kTable[] = {
    {"launch", PrefKind::Int, 1, 0, ""},
    {"save_system", PrefKind::Int, 100, 0, ""},
    {"Warning!", PrefKind::String, 0, 0, "Editing these saves may cause permanent bans & possible data loss!"},
    {"name", PrefKind::String, 0, 0, "Guest"},
    {"data_245", PrefKind::Int, 1, 0, ""},
    {"auto_shoot", PrefKind::Int, 1, 0, ""},
    {"aim_assist", PrefKind::Int, 1, 0, ""},
    {"quality", PrefKind::Int, 1, 0, ""},
    {"blood", PrefKind::Int, 1, 0, ""},
    {"blur", PrefKind::Int, 0, 0, ""},
    {"ambient", PrefKind::Int, 0, 0, ""},
    {"extra", PrefKind::Int, 0, 0, ""},
    {"mouse", PrefKind::Int, 4, 0, ""},
    {"sound", PrefKind::Int, 1, 0, ""},
    {"xp", PrefKind::Int, 100, 0, ""},
    {"last_known", PrefKind::Int, 1, 0, ""},
    {"vibration", PrefKind::Int, 1, 0, ""},
    {"volume", PrefKind::Float, 0, 7.0f, ""},
    {"max_fps", PrefKind::Int, 0, 0, ""},
    {"sensitivity", PrefKind::Int, 7, 0, ""},
    {"game_mode", PrefKind::Int, 0, 0, ""},
    {"hero", PrefKind::Int, 0, 0, ""},
};

// The writer is the Currency that SetDefault ran on. The next scene comes as a function so that it
// is built only after the writer's own fields have been checked.
void ExpectFirstLaunchState(Currency& writer, const std::function<Currency&()>& nextScene) {
    std::vector<std::string> expectedKeys;
    for (const Expected& e : kTable) expectedKeys.push_back(e.key);
    // Three keys follow for each balance, which makes 22 + 9 = 31 keys. The lists must be equal,
    // so an additional key fails as surely as an absent one.
    for (const char* k : {"data_10", "data_12", "data_14", "data_25", "data_27", "data_21", "data_31", "data_39", "data_33"})
        expectedKeys.push_back(k);
    EXPECT_EQ(PlayerPrefs::store().Keys(), expectedKeys) << "the table in order, then coins, gems and cups";

    for (const Expected& e : kTable) {
        SCOPED_TRACE(e.key);
        // The value alone would not be enough: an absent key also reads as 0, just like the
        // expected "game_mode".
        EXPECT_EQ(PlayerPrefs::store().KindOf(e.key), e.kind);
        switch (e.kind) {
            case PrefKind::Int: EXPECT_EQ(PlayerPrefs::GetInt(e.key), e.i); break;
            case PrefKind::Float: EXPECT_EQ(PlayerPrefs::GetFloat(e.key), e.f); break;
            case PrefKind::String: EXPECT_EQ(PlayerPrefs::GetString(e.key), e.s); break;
        }
    }
    EXPECT_EQ(Application::targetFrameRate(), 120);
    EXPECT_EQ(std::tie(writer.coins, writer.gems, writer.cups), std::make_tuple(750, 100, 100));
    Currency& menu = nextScene();
    EXPECT_EQ(std::tie(menu.coins, menu.gems, menu.cups), std::make_tuple(750, 100, 100))
        << "a later scene decodes the starting balances";
}

TEST_F(FirstLaunchTest, SetDefaultWritesTheTableInOrderThenTheStartingBalances) {
    const int frameRate = Application::targetFrameRate();
    // Starting from 30 shows that the 120 expected later was set by SetDefault and was not left
    // over from before.
    Application::SetTargetFrameRate(30);
    Currency& intro = SceneWithCurrency();
    FirstLaunch::SetDefault(intro);
    ExpectFirstLaunchState(intro, [&]() -> Currency& { return SceneWithCurrency(); });
    Application::SetTargetFrameRate(frameRate);
}

TEST_F(FirstLaunchTest, AfterTheResetOfAllDataSetDefaultGivesAFreshInstallAgain) {
    const int frameRate = Application::targetFrameRate();
    Currency& before = SceneWithCurrency();
    FirstLaunch::SetDefault(before);
    PlayerPrefs::SetInt("xp", 4000);
    // This key is not in the table, so SetDefault would not overwrite it; only DeleteAll can make
    // it go away, which the last check relies on.
    PlayerPrefs::SetInt("win_streak", 3);
    before.SaveCoins(12);
    PlayerPrefs::DeleteAll();
    // A "launch" of 0 is what makes a store count as not yet set up.
    EXPECT_EQ(PlayerPrefs::GetInt("launch"), 0);

    Currency& intro = SceneWithCurrency();
    FirstLaunch::SetDefault(intro);
    ExpectFirstLaunchState(intro, [&]() -> Currency& { return SceneWithCurrency(); });
    EXPECT_FALSE(PlayerPrefs::HasKey("win_streak"));
    Application::SetTargetFrameRate(frameRate);
}

// Runs the statement through a connection of its own and closes it before returning, so
// PlayerPrefs can open the same file straight afterwards.
void Sql(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Gives the first column of the first row, or -1 if the query cannot be prepared or yields no row,
// for instance because the table does not exist. The statement is finalized before the close,
// since SQLite refuses to close a connection that still has one; finalizing a null statement does
// nothing.
int64_t Number(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    int64_t n = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
        n = sqlite3_column_int64(s, 0);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

TEST_F(FirstLaunchTest, AStoreHoldingProgressWhoseLaunchIsMissingOrUnreadableKeepsEveryStoredValue) {
    struct Case {
        const char* name;
        const char* damage;
        bool everyRow;  // every row is unreadable: all of it is set aside, the defaults start
    };
    // The first three cases damage "launch" alone, so the progress beside it is still readable.
    // The last two leave no readable row at all.
    const Case cases[] = {
        {"launch deleted", "DELETE FROM prefs WHERE key = 'launch'", false},
        {"launch of kind 99", "UPDATE prefs SET kind = 99 WHERE key = 'launch'", false},
        {"launch NULL", "UPDATE prefs SET value = NULL WHERE key = 'launch'", false},
        {"every row of kind 99", "UPDATE prefs SET kind = 99", true},
        {"every value NULL", "UPDATE prefs SET value = NULL", true},
    };
    const int frameRate = Application::targetFrameRate();
    std::string error;
    ASSERT_TRUE(EconomyCharts::LoadShared(HEROFRONT_CONTENT_DIR, error)) << error;  // the guard's charts
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string file = dir / "prefs.db";
        // From here on the store is a database file in place of the fixture's memory store, so
        // that the damage can be done to it between two openings.
        ASSERT_TRUE(PlayerPrefs::Open(file));
        Currency& played = SceneWithCurrency();
        FirstLaunch::SetDefault(played);
        played.SaveCoins(1234);
        played.SaveGems(55);
        played.SaveCups(7);
        PlayerPrefs::SetInt("xp", 4000);
        PlayerPrefs::SetInt("win_streak", 5);
        PlayerPrefs::SetInt("quality", 2);
        PlayerPrefs::SetString("name", "Ada");
        // Counted before the damage, to be compared with the rows set aside later. It comes to 32:
        // the 31 first-launch keys and "win_streak", as the other writes replace values already
        // there.
        const auto rows = static_cast<int64_t>(PlayerPrefs::store().Keys().size());
        // The store has to let go of the file before the statement changes it from outside.
        PlayerPrefs::Close();
        Sql(file, c.damage);

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(file));
        // The guard reports true in both kinds of case, even when it keeps the progress; only the
        // values checked below tell the two outcomes apart.
        EXPECT_TRUE(FirstLaunchGuard::WriteDefaultsIfFresh()) << "\"launch\" reads 0";
        EXPECT_EQ(PlayerPrefs::GetInt("launch"), 1);
        Currency& menu = SceneWithCurrency();
        if (!c.everyRow) {
            // The values differ from the defaults on purpose: 1234 coins against 750, or quality 2
            // against 1, would show at once if the defaults had been written over them.
            EXPECT_EQ(std::tie(menu.coins, menu.gems, menu.cups), std::make_tuple(1234, 55, 7));
            EXPECT_EQ(PlayerPrefs::GetInt("xp"), 4000);
            EXPECT_EQ(PlayerPrefs::GetInt("win_streak"), 5);
            EXPECT_EQ(PlayerPrefs::GetInt("quality"), 2);
            EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
            EXPECT_EQ(log.Count("stored values are kept", LogLevel::Warning), 1);
        } else {
            EXPECT_EQ(std::tie(menu.coins, menu.gems, menu.cups), std::make_tuple(750, 100, 100))
                << "nothing readable was left: a first launch";
        }
        PlayerPrefs::Close();
        // A deleted row leaves nothing behind to set aside, so that case expects no error.
        const bool unreadable = std::string(c.name) != "launch deleted";
        EXPECT_EQ(log.Count("unreadable rows set aside", LogLevel::Error), unreadable ? 1 : 0);
        // With "launch" deleted the table prefs_aside is never made, so Number gives -1 and not 0.
        // One bad row gives 1, and full damage gives the count taken earlier.
        EXPECT_EQ(Number(file, "SELECT count(*) FROM prefs_aside"), c.everyRow ? rows : (unreadable ? 1 : -1))
            << "every unreadable row is kept aside";
        if (c.everyRow) {
            // A row is set aside with the value it had: 4000 where only the kind was changed, NULL
            // where the value itself was wiped.
            EXPECT_EQ(Number(file, "SELECT count(*) FROM prefs_aside WHERE key = 'xp' AND (value = 4000 OR value IS NULL)"), 1);
        }
    }
    Application::SetTargetFrameRate(frameRate);
}

}  // namespace
}  // namespace hf::testing
