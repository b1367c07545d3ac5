// The preference store while another program holds its write lock: writes do not wait for it,
// read back at once, and reach the file in order once the lock is free.
#include "platform/storage/StoreWriter.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"

namespace hf::testing {
namespace {

// Another program's connection to the same file.
class OtherProgram {
public:
    // Opened without SQLITE_OPEN_CREATE, so the file must already exist: the tests open the store
    // first and this connection second.
    explicit OtherProgram(const std::string& file) { sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr); }
    ~OtherProgram() { sqlite3_close(db_); }
    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // The integer stored under `key` as this connection sees the file; -1 when absent.
    int64_t Read(const char* key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key, -1, SQLITE_TRANSIENT);
        // Reads through its own connection, so it sees what has reached the file and not what the
        // store still holds in its queue.
        const int64_t v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
        sqlite3_finalize(s);
        return v;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST(StoreWriterTest, WritesMadeWhileAnotherProgramHoldsTheLockReadBackAndAreSavedInOrderWhenItLetsGo) {
    TempFolder dir;
    const std::string file = dir / "prefs.db";
    auto store = PreferenceStore::Open(file);
    ASSERT_TRUE(store->SetInt("coins", 1));
    ASSERT_TRUE(store->SetInt("gone", 5));

    OtherProgram other(file);
    // BEGIN IMMEDIATE takes the write lock at once, without writing anything, and holds it until
    // the COMMIT below.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    LogCapture log;
    EXPECT_TRUE(store->SetInt("coins", 2));
    EXPECT_TRUE(store->DeleteKey("gone"));
    EXPECT_TRUE(store->BeginGroup());
    store->SetInt("streak", 3);
    store->SetString("name", "Guest");
    store->SetInt("coins", 4);
    EXPECT_TRUE(store->EndGroup());
    // Five writes and a delete-free group end would be too noisy one by one; the whole wait is
    // announced once.
    EXPECT_EQ(log.Count("locked by another program", LogLevel::Warning), 1);
    EXPECT_EQ(log.Count("", LogLevel::Error), 0) << "nothing was refused";

    EXPECT_EQ(store->GetInt("coins"), 4) << "the store reads what it was told";
    EXPECT_EQ(store->GetString("name"), "Guest");
    EXPECT_FALSE(store->HasKey("gone"));
    // "coins" keeps its first place although it was rewritten twice, and the queued delete already
    // hides "gone".
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"coins", "streak", "name"}));
    EXPECT_EQ(other.Read("coins"), 1) << "nothing reached the file while the lock was held";

    // The lock must be let go before the store is closed, or closing would wait for it up to its
    // time limit.
    ASSERT_TRUE(other.Exec("COMMIT"));
    store.reset();  // closing waits for the background writer
    EXPECT_EQ(other.Read("coins"), 4);
    EXPECT_EQ(other.Read("streak"), 3);
    EXPECT_EQ(other.Read("gone"), -1);
    auto reopened = PreferenceStore::Open(file);
    EXPECT_EQ(reopened->GetString("name"), "Guest");
}

TEST(StoreWriterTest, AGroupWaitingForTheLockIsCommittedWholeAfterTheWritesQueuedBeforeIt) {
    TempFolder dir;
    const std::string file = dir / "prefs.db";
    auto store = PreferenceStore::Open(file);
    OtherProgram other(file);
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    {
        LogCapture quiet;
        store->SetInt("a", 1);
        store->BeginGroup();
        store->SetInt("a", 2);
        store->SetInt("b", 2);
        store->EndGroup();
        store->SetInt("b", 3);
    }
    ASSERT_TRUE(other.Exec("COMMIT"));
    store.reset();
    // The order shows in the result: had the group gone first, "a" would end as 1, and had it gone
    // last, "b" would end as 2.
    EXPECT_EQ(other.Read("a"), 2);
    EXPECT_EQ(other.Read("b"), 3) << "the last write wins, as written";
}

TEST(StoreWriterTest, WritesStillLockedOutWhenTheWaitEndsAreCountedAndReadsThenShowTheFile) {
    TempFolder dir;
    const std::string file = dir / "prefs.db";
    auto store = PreferenceStore::Open(file);
    ASSERT_TRUE(store->SetInt("coins", 1));
    // The limit is static and applies beyond this store. It is cut to 200 ms so that Settle gives
    // up quickly, and set to 30 seconds again right after.
    PreferenceStore::SetCloseWaitLimit(std::chrono::milliseconds(200));
    OtherProgram other(file);
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    LogCapture log;
    store->SetInt("coins", 2);
    store->BeginGroup();
    store->SetInt("coins", 3);
    store->SetInt("xp", 10);
    store->EndGroup();
    EXPECT_EQ(store->GetInt("coins"), 3);
    EXPECT_EQ(store->unsaved(), 0u) << "nothing is lost while the writer still waits";

    // Settle waits for the queue until the limit, then gives up what is left and returns how many
    // writes that was: 1 + 2.
    EXPECT_EQ(store->Settle(), 3u) << "one write and a group of two";
    PreferenceStore::SetCloseWaitLimit(std::chrono::milliseconds(30000));
    EXPECT_EQ(log.Count("3 writes could not be saved", LogLevel::Error), 1);
    EXPECT_EQ(store->unsaved(), 3u);
    // Until now reads gave the queued 3. With the queue dropped they return to the 1 that was
    // saved before the lock.
    EXPECT_EQ(store->GetInt("coins"), 1) << "reads show what the file holds";
    EXPECT_FALSE(store->HasKey("xp"));

    ASSERT_TRUE(other.Exec("COMMIT"));
    EXPECT_TRUE(store->SetInt("coins", 4)) << "the store goes on working";
    store.reset();
    EXPECT_EQ(other.Read("coins"), 4);
    // Writes given up are not tried again later: only the new value of "coins" reaches the file
    // once the lock is free.
    EXPECT_EQ(other.Read("xp"), -1);
}

}  // namespace
}  // namespace hf::testing
