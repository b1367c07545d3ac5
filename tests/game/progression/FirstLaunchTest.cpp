/*
 * Checks what a fresh install holds after FirstLaunch::SetDefault: which keys exist, in which
 * order, with which types and values, and which balances a later scene decodes. One shared helper
 * does the checking, so a first start and a start after deleting all data are held to the same
 * result. The frame rate belongs to the application and not to a scene, so each test puts it back
 * at the end.
 */
#include "game/progression/FirstLaunch.h"

#include <gtest/gtest.h>

#include "game/progression/PrefKeys.h"
#include "platform/device/Screen.h"
#include "game/progression/ProgressionFixture.h"

namespace hf::testing {
namespace {

using FirstLaunchTest = ProgressionFixture;

// The first-launch table as the game documents it, written out once more by hand.
struct Expected {
    const char* key;
    // Selects which of the three value fields below is compared; the other two are just fillers.
    PrefKind kind;
    int32_t i;
    float f;
    const char* s;
};
// The order of the rows matters, since the key list of the store is compared with it as a
// sequence.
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

// The writer is the Currency that SetDefault filled. The callback opens another scene and is
// called last, after the raw keys and the writer's own balances have been checked.
void ExpectFirstLaunchState(Currency& writer, const std::function<Currency&()>& nextScene) {
    std::vector<std::string> expectedKeys;
    for (const Expected& e : kTable) expectedKeys.push_back(e.key);
    // Three keys for each balance. They come after the table because the starting balances are
    // saved once the table is written.
    for (const char* k : {"data_10", "data_12", "data_14", "data_25", "data_27", "data_21", "data_31", "data_39", "data_33"})
        expectedKeys.push_back(k);
    // Compares the whole list, so an extra key fails the test just as a missing or misplaced one
    // does.
    EXPECT_EQ(PlayerPrefs::store().Keys(), expectedKeys) << "the table in order, then coins, gems and cups";

    for (const Expected& e : kTable) {
        SCOPED_TRACE(e.key);
        // The type is checked apart from the value, as a number stored under the wrong type would
        // be a different entry for its readers.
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
    // Moves the rate away from 120, so the check in the helper proves that SetDefault sets it.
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
    // Leaves traces of play behind: a changed default, a key outside the table and a different
    // balance. None of them may survive the reset.
    PlayerPrefs::SetInt("xp", 4000);
    PlayerPrefs::SetInt("win_streak", 3);
    before.SaveCoins(12);
    PlayerPrefs::DeleteAll();
    // A missing integer reads as 0, so the game looks as if it had never been launched.
    EXPECT_EQ(PlayerPrefs::GetInt("launch"), 0);

    // Opens a new scene after the deletion, so the defaults are not written through a component
    // that still holds the old balances.
    Currency& intro = SceneWithCurrency();
    FirstLaunch::SetDefault(intro);
    ExpectFirstLaunchState(intro, [&]() -> Currency& { return SceneWithCurrency(); });
    EXPECT_FALSE(PlayerPrefs::HasKey("win_streak"));
    Application::SetTargetFrameRate(frameRate);
}

}  // namespace
}  // namespace hf::testing
