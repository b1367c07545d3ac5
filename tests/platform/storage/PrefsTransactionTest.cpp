/*
 * Groups preference writes in scopes and looks at the file through a second connection or another
 * process, to see when they become visible. Writes made in a scope appear to others only when the
 * outermost scope ends or commits. Forked children play the process that dies halfway and the user
 * who may only read. They report through their exit status, because test failures recorded in a
 * child do not reach the parent.
 */
#include "platform/storage/PrefsTransaction.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"

namespace hf::testing {
namespace {

namespace fs = std::filesystem;

class PrefsTransactionTest : public ::testing::Test {
protected:
    // The scopes work on the facade's open store, so it must be open before a test creates one.
    void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(file())); }
    void TearDown() override { PlayerPrefs::Close(); }
    std::string file() const { return dir / "prefs.db"; }
    TempFolder dir;
};

TEST_F(PrefsTransactionTest, WritesOfAScopeAreSeenInsideItAndCommittedTogetherAtItsEnd) {
    {
        PrefsTransaction group;
        PlayerPrefs::SetInt("a", 1);
        PlayerPrefs::SetString("b", "two");
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << "reads inside the scope see its writes";
        // A second connection, as another run would open the file, sees nothing yet.
        auto other = PreferenceStore::Open(file());
        // The absent key shows that the write is still uncommitted, although the first connection
        // already reads it.
        EXPECT_FALSE(other->HasKey("a"));
        // Closed before the commit, so that the second connection cannot stand in its way.
        other.reset();
        EXPECT_TRUE(group.Commit());
        EXPECT_FALSE(group.Commit()) << "a scope commits once";
    }
    auto other = PreferenceStore::Open(file());
    EXPECT_EQ(other->GetInt("a"), 1);
    EXPECT_EQ(other->GetString("b"), "two");
}

TEST_F(PrefsTransactionTest, AnInnerScopeJoinsTheOuterOneWhichAloneCommits) {
    {
        PrefsTransaction outer;
        {
            PrefsTransaction inner;
            PlayerPrefs::SetInt("inner", 1);
        }
        // The inner scope has ended here, but the group lives on until the outer one does.
        EXPECT_TRUE(PlayerPrefs::store().inGroup());
        // The temporary store closes at the end of this statement, before the next write.
        EXPECT_FALSE(PreferenceStore::Open(file())->HasKey("inner")) << "the inner end did not commit";
        PlayerPrefs::SetInt("outer", 2);
    }
    // Nobody called Commit: the end of the outer scope did it for both writes.
    EXPECT_FALSE(PlayerPrefs::store().inGroup());
    auto other = PreferenceStore::Open(file());
    EXPECT_EQ(other->GetInt("inner"), 1);
    EXPECT_EQ(other->GetInt("outer"), 2);
}

TEST_F(PrefsTransactionTest, AProcessThatDiesInsideAScopeLeavesNoneOfItsWrites) {
    // Written outside any scope, so it is committed at once and is the value that has to survive.
    PlayerPrefs::SetInt("before", 1);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child needs a connection of its own, since one inherited through a fork must not be
        // used.
        PlayerPrefs::Open(file());
        PrefsTransaction group;
        PlayerPrefs::SetInt("before", 2);
        PlayerPrefs::SetInt("half", 1);
        ::_exit(0);  // dies without ending the scope
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The parent lets go of its connection too, so the reads below start from the file as the dead
    // child left it.
    PlayerPrefs::Close();
    auto store = PreferenceStore::Open(file());
    EXPECT_EQ(store->GetInt("before"), 1);
    EXPECT_FALSE(store->HasKey("half"));
}

// Permissions bind everyone but root, so the reading side runs as "nobody" when the test is root.
bool DropToNobody() { return ::getuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0); }

TEST(ReadOnlyStoreTest, AStoreInAFolderThatOnlyReadsKeepsItsValuesWritesNothingAndSaysSoOnce) {
    TempFolder dir;
    const std::string folder = dir / "data";
    fs::create_directories(folder);
    {
        auto store = PreferenceStore::Open(folder + "/prefs.db");
        ASSERT_TRUE(store->SetInt("data_10", 838 * 17));
        ASSERT_TRUE(store->SetInt("xp", 170));
    }
    // The other user must be able to pass through the outer folder to reach the store.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    // Without write permission here SQLite cannot create its journal files beside the database, so
    // a read-only file alone would be the easier case.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder + "/prefs.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // Giving up root cannot be undone, so it happens in a child and the parent can still clean up.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group is changed before the user, because a process that is no longer root may not
        // change its group. 77 is kept for "could not drop root".
        if (!DropToNobody()) ::_exit(77);
        LogCapture log;
        auto store = PreferenceStore::Open(folder + "/prefs.db");
        // Each check adds 1 when it fails. There are seven, so the sum cannot be mistaken for 77.
        int failures = 0;
        failures += !store->readOnly();
        failures += store->GetInt("xp") != 170;
        failures += store->GetInt("data_10") != 838 * 17;
        // Here success is the failure: the write must return false, and the next line checks that
        // 170 is still read.
        failures += store->SetInt("xp", 1);
        failures += store->GetInt("xp") != 170;
        failures += log.Count("progress will not be saved", LogLevel::Error) != 1;
        failures += log.Count("", LogLevel::Error) != 1;
        ::_exit(failures);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Comes before the assertions, which may leave the test early. The folder must be writable
    // again for its content to be removed.
    fs::permissions(folder, fs::perms::owner_all);
    // The exit status has a meaning only if the child exited by itself and was not ended by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot drop root to test permissions";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "checks that failed in the reading process";
    EXPECT_TRUE(fs::exists(folder + "/prefs.db"));
}

}  // namespace
}  // namespace hf::testing
