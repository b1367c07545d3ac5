// Crashes at every write and disk sync of the preference store, through the store's own
// fault-injection switch (StoreFaultInjection): the process ends with _exit just before the
// chosen write or sync, as a kill at that instant would, and the store is then checked to read
// as before or after the group of writes, never in between.
//
// The first launch runs the game binary itself (HEROFRONT_STORE_EXIT_AT in its environment). The
// reward payment runs in a forked child of this test through the same store, Currency and
// RewardsManager code, because a match that ends by itself takes minutes of play.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "game/hud/UI.h"
#include "game/progression/FirstLaunch.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/ProgressionFixture.h"
#include "game/progression/RewardsManager.h"
#include "platform/storage/StoreFaultInjection.h"
#include "platform/storage/TempFolder.h"
#include "support/RunProcess.h"

namespace hf::testing {
namespace {

namespace fs = std::filesystem;

// Bounds the runs: a first launch and a payment each take a few dozen points today.
constexpr int kMaxPoints = 200;

struct Progress {
    int32_t coins, gems, cups, xp, streak;
    auto operator<=>(const Progress&) const = default;
};

std::string Describe(const Progress& p) {
    return std::to_string(p.coins) + " coins, " + std::to_string(p.gems) + " gems, " + std::to_string(p.cups) +
           " cups, " + std::to_string(p.xp) + " xp, streak " + std::to_string(p.streak);
}

class StoreCrashTest : public ProgressionFixture {
protected:
    // The progress stored in `folder`, decoded as a scene of the game would.
    Progress Read(const std::string& folder) {
        PlayerPrefs::Open(folder + "/prefs.db");
        EXPECT_TRUE(PlayerPrefs::store().CheckIntegrity());
        Currency& c = SceneWithCurrency();
        const Progress p{c.coins, c.gems, c.cups, PlayerPrefs::GetInt(prefs::xp), PlayerPrefs::GetInt(prefs::win_streak)};
        PlayerPrefs::UseMemoryStore();
        return p;
    }

    // Every first-launch key is there with its value, or none of them is.
    void ExpectWholeOrNoFirstLaunch(const std::string& folder, int point) {
        PlayerPrefs::Open(folder + "/prefs.db");
        const auto keys = PlayerPrefs::store().Keys();
        if (PlayerPrefs::GetInt(prefs::launch) == 0) {
            EXPECT_TRUE(keys.empty()) << "killed at point " << point << ": a first launch not begun leaves no keys";
        } else {
            EXPECT_EQ(keys.size(), prefs::FirstLaunchValues().size() + 9) << "killed at point " << point;
        }
        PlayerPrefs::UseMemoryStore();
    }

    // The pay-out side of a match scene, after its first frame.
    RewardsManager& PayScene() {
        RewardsManager* rewards = nullptr;
        SceneWithCurrency([&](Currency& c) {
            rewards = &c.gameObject().AddComponent<RewardsManager>();
            rewards->currency = &c;
            rewards->ui = &c.gameObject().scene().CreateGameObject("HUD").AddComponent<UI>();
        });
        return *rewards;
    }

    // Pays one won match with 12 kills into the store of `folder` in a child process that
    // stops at write or sync `point` (0: never). Returns the child's exit code.
    int PayInChild(const std::string& folder, int64_t point) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (point > 0) StoreFaultInjection::ExitAt(point);
            PlayerPrefs::Open(folder + "/prefs.db");
            PayScene().CalculateRewards(true, 12, true, 0);
            PlayerPrefs::Close();
            ::_exit(0);  // never run the test framework's exit path in the child
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static void CopyFolder(const std::string& from, const std::string& to) {
        fs::remove_all(to);
        fs::copy(from, to, fs::copy_options::recursive);
    }
};

TEST_F(StoreCrashTest, AFirstLaunchKilledAtAnyWriteOrSyncIsWholeOrNotBegunAndTheNextRunStartsRight) {
    const Progress defaults{750, 100, 100, 100, 0};
    TempFolder dir;
    int kills = 0;
    bool finished = false;
    for (int point = 1; point <= kMaxPoints && !finished; ++point) {
        SCOPED_TRACE("point " + std::to_string(point));
        const std::string data = dir / ("run" + std::to_string(point));
        ::setenv(StoreFaultInjection::kVariable, std::to_string(point).c_str(), 1);
        const ProcessResult killed = RunGame("--headless --scene tdm --frames 1 --data-dir " + data);
        ::unsetenv(StoreFaultInjection::kVariable);
        if (killed.exitCode == 0) {
            finished = true;
        } else {
            ASSERT_EQ(killed.exitCode, StoreFaultInjection::kExitCode) << killed.err;
            ++kills;
        }
        ExpectWholeOrNoFirstLaunch(data, point);
        // The run after the crash writes the defaults again if the first launch had not begun.
        const ProcessResult next = RunGame("--headless --scene tdm --frames 1 --data-dir " + data);
        ASSERT_EQ(next.exitCode, 0) << next.err;
        EXPECT_EQ(Read(data), defaults) << "after a kill at point " << point << " the store reads "
                                        << Describe(Read(data));
    }
    EXPECT_TRUE(finished) << "a first launch has more than " << kMaxPoints << " writes and syncs";
    EXPECT_GT(kills, 5) << "the switch stopped the first launch at its writes";
}

TEST_F(StoreCrashTest, ARewardPaymentKilledAtAnyWriteOrSyncLeavesTheMatchUnpaidOrWhollyPaid) {
    TempFolder dir;
    const std::string prepared = dir / "prepared";
    fs::create_directories(prepared);
    PlayerPrefs::Open(prepared + "/prefs.db");
    {
        Currency writer;
        writer.UseCharts(charts);
        FirstLaunch::SetDefault(writer);
        PlayerPrefs::SetInt(prefs::win_streak, 3);
    }
    PlayerPrefs::UseMemoryStore();
    const Progress before = Read(prepared);

    const std::string paid = dir / "paid";
    CopyFolder(prepared, paid);
    ASSERT_EQ(PayInChild(paid, 0), 0);
    const Progress after = Read(paid);
    ASSERT_NE(before, after);
    EXPECT_EQ(after.streak, 4);

    int kills = 0, unpaid = 0, wholly = 0;
    bool finished = false;
    for (int point = 1; point <= kMaxPoints && !finished; ++point) {
        const std::string run = dir / "run";
        CopyFolder(prepared, run);
        const int code = PayInChild(run, point);
        if (code == 0) {
            finished = true;
        } else {
            ASSERT_EQ(code, StoreFaultInjection::kExitCode) << "point " << point;
            ++kills;
        }
        const Progress now = Read(run);
        EXPECT_TRUE(now == before || now == after)
            << "killed at point " << point << ": " << Describe(now) << ", expected " << Describe(before) << " or "
            << Describe(after);
        if (code != 0) (now == before ? unpaid : wholly) += 1;
    }
    EXPECT_TRUE(finished) << "a payment has more than " << kMaxPoints << " writes and syncs";
    EXPECT_GT(kills, 3);
    EXPECT_GT(unpaid, 0) << "kills before the commit leave the match unpaid";
    EXPECT_GT(wholly, 0) << "kills after the commit (while the store closes) keep the payment";
}

}  // namespace
}  // namespace hf::testing
