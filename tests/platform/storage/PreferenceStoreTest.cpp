/*
 * Runs PreferenceStore against real files in temporary folders. Tests of lasting values write,
 * close the store and open the file again, so the values they then read came from the disk.
 * Helpers that use raw bytes or SQLite directly prepare damaged files and unreadable rows, or look
 * into the file without the store. The last test has a forked child write until it is killed, then
 * opens what it left behind.
 */
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>

#include "platform/core/Log.h"
#include "platform/storage/KilledChild.h"
#include "platform/storage/TempFolder.h"

namespace hf::testing {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so each one starts with its own folder and no
// store file in it.
class PreferenceStoreTest : public ::testing::Test {
protected:
    std::string file() const { return dir / "prefs.db"; }
    // Reset the old store before assigning the result to it. In `store = Reopen()` the right side
    // runs first, so the file would otherwise be open twice for a moment.
    std::unique_ptr<PreferenceStore> Reopen() { return PreferenceStore::Open(file()); }
    TempFolder dir;
};

TEST_F(PreferenceStoreTest, ValuesOfEveryKindSurviveAReopenWithAnyKeyText) {
    // The keys with quotes and SQL in them show that key text is treated as data and never as part
    // of a statement. The two limits cover the whole range of int32_t.
    const std::vector<std::pair<std::string, int32_t>> ints = {
        {"launch", 1}, {"zero", 0}, {"neg", -1},
        {"max", std::numeric_limits<int32_t>::max()}, {"min", std::numeric_limits<int32_t>::min()},
        {"it's \"quoted\"", 42}, {"x'); DROP TABLE prefs; --", 7}};
    const std::vector<std::pair<std::string, float>> floats = {
        {"volume", 7.0f}, {"tenth", 0.1f}, {"tiny", -3.5e-20f}, {"huge", 3.0e38f},
        {"inf", std::numeric_limits<float>::infinity()}};
    // The last value is built with an explicit length of 3, since a plain literal would end at its
    // zero byte and test only "a".
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"name", "Guest"}, {"empty", ""}, {"Warning!", "Editing these saves may cause permanent bans & possible data loss!"},
        {"ünïcødé ключ", "名前 ✓"}, {"sql", "'; DELETE FROM prefs; --"}, {"nul", std::string("a\0b", 3)}};
    {
        auto store = PreferenceStore::Open(file());
        ASSERT_TRUE(store->persistent());
        for (const auto& [k, v] : ints) ASSERT_TRUE(store->SetInt(k, v)) << k;
        for (const auto& [k, v] : floats) ASSERT_TRUE(store->SetFloat(k, v)) << k;
        for (const auto& [k, v] : strings) ASSERT_TRUE(store->SetString(k, v)) << k;
    }
    auto store = Reopen();
    for (const auto& [k, v] : ints) EXPECT_EQ(store->GetInt(k), v) << k;
    // The comparison is exact on purpose: 0.1f has to come back as the same float, not as a value
    // rounded on the way through text.
    for (const auto& [k, v] : floats) EXPECT_EQ(store->GetFloat(k), v) << k;
    for (const auto& [k, v] : strings) EXPECT_EQ(store->GetString(k), v) << k;
    // 7 ints, 5 floats and 6 strings under different keys make 18. A key run as SQL could have
    // dropped the table or emptied it.
    EXPECT_EQ(store->Keys().size(), ints.size() + floats.size() + strings.size()) << "the table is intact";
    EXPECT_TRUE(store->CheckIntegrity());
}

TEST_F(PreferenceStoreTest, AnOverwriteKeepsTheLastValueAndTheFirstWriteOrder) {
    auto store = PreferenceStore::Open(file());
    store->SetInt("b", 1);
    store->SetInt("a", 2);
    store->SetInt("b", 3);
    store.reset();
    store = Reopen();
    EXPECT_EQ(store->GetInt("b"), 3);
    // "b" was written again after "a" but keeps its first place, so an overwrite must not act as a
    // delete followed by an insert at the end.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(PreferenceStoreTest, AbsentKeysReadAsZeroOrEmptyWithoutAWarning) {
    // The capture starts before Open, so opening a new, empty store must be silent too.
    LogCapture log;
    auto store = PreferenceStore::Open(file());
    EXPECT_EQ(store->GetInt("launch"), 0);
    EXPECT_EQ(store->GetFloat("volume"), 0.0f);
    EXPECT_EQ(store->GetString("name"), "");
    EXPECT_FALSE(store->HasKey("launch"));
    EXPECT_FALSE(store->KindOf("launch").has_value());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(PreferenceStoreTest, ReadingAnotherKindGivesTheAbsentValueAndWarnsOncePerKey) {
    auto store = PreferenceStore::Open(file());
    store->SetInt("sound", 1);
    store->SetFloat("volume", 7.0f);
    store->SetString("name", "Guest");
    LogCapture log;
    // "sound" is read as the wrong kind six times here, twice in each of three passes, and may
    // still cause only one warning.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store->GetFloat("sound"), 0.0f);
        EXPECT_EQ(store->GetString("sound"), "");
        EXPECT_EQ(store->GetInt("volume"), 0);
        EXPECT_EQ(store->GetInt("name"), 0);
    }
    EXPECT_EQ(log.Count("'sound'", LogLevel::Warning), 1);
    EXPECT_EQ(log.Count("'volume'", LogLevel::Warning), 1);
    EXPECT_EQ(log.Count("'name'", LogLevel::Warning), 1);
    EXPECT_EQ(store->GetInt("sound"), 1) << "the right kind still reads the value";
    EXPECT_EQ(store->GetFloat("volume"), 7.0f);
    EXPECT_EQ(store->GetString("name"), "Guest");
}

TEST_F(PreferenceStoreTest, WritingAnotherKindReplacesValueAndKindWithAWarning) {
    auto store = PreferenceStore::Open(file());
    store->SetFloat("volume", 7.0f);
    LogCapture log;
    ASSERT_TRUE(store->SetInt("volume", 3));
    EXPECT_EQ(log.Count("'volume' held a float, now written as a int", LogLevel::Warning), 1);
    store.reset();
    store = Reopen();
    EXPECT_EQ(store->KindOf("volume"), PrefKind::Int);
    EXPECT_EQ(store->GetInt("volume"), 3);
    // The old 7.0 is gone: a key holds one kind at a time, and reading it as a float now gives the
    // absent value.
    EXPECT_EQ(store->GetFloat("volume"), 0.0f);
}

TEST_F(PreferenceStoreTest, NotANumberIsRefusedAndTheOldValueStays) {
    auto store = PreferenceStore::Open(file());
    store->SetFloat("volume", 7.0f);
    LogCapture log;
    // SQLite stores a NaN as NULL, which could not be read back as a float, so the write has to be
    // turned down before it reaches the file.
    EXPECT_FALSE(store->SetFloat("volume", std::nanf("")));
    EXPECT_EQ(store->GetFloat("volume"), 7.0f);
    EXPECT_TRUE(log.Contains("not a number", LogLevel::Warning));
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesOneAndDeleteAllRemovesEveryKeyForGood) {
    auto store = PreferenceStore::Open(file());
    for (const char* k : {"launch", "xp", "hero"}) store->SetInt(k, 5);
    store->SetString("name", "Guest");
    ASSERT_TRUE(store->DeleteKey("xp"));
    EXPECT_FALSE(store->HasKey("xp"));
    EXPECT_EQ(store->GetInt("launch"), 5);
    ASSERT_TRUE(store->DeleteAll());
    // Closing and reopening shows that the deletion reached the file and not just the values held
    // in memory.
    store.reset();
    store = Reopen();
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_EQ(store->GetInt("launch"), 0);
    EXPECT_EQ(store->GetString("name"), "");
    ASSERT_TRUE(store->SetInt("launch", 1)) << "the store keeps working after the reset";
    EXPECT_EQ(store->GetInt("launch"), 1);
}

TEST_F(PreferenceStoreTest, AFolderThatDoesNotExistGivesAWorkingMemoryStoreAndAnError) {
    LogCapture log;
    const std::string missing = dir / "no/such/folder/prefs.db";
    auto store = PreferenceStore::Open(missing);
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(log.Contains("keeping preferences in memory", LogLevel::Error));
    EXPECT_TRUE(store->SetInt("launch", 2));
    EXPECT_EQ(store->GetInt("launch"), 2);
    // The fallback must not create the missing folders on its way to memory.
    EXPECT_FALSE(fs::exists(dir / "no"));
}

// --- Damaged files ----------------------------------------------------------------------------

std::string SqliteFileWith(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // sqlite3_open creates the file when it is missing, so this helper can build a foreign
    // database or add rows to an existing store.
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    // Closing the last connection moves the write-ahead log into the main file. Reading the bytes
    // before that could miss the changes just made.
    sqlite3_close(db);
    return ReadBytes(path);
}

// A real store with enough rows to fill several pages, then one page in the middle overwritten.
std::string StoreWithABrokenPage(const std::string& path) {
    {
        auto store = PreferenceStore::Open(path);
        // 400 values of 200 characters are 80000 bytes, about 20 pages of 4096, well over the four
        // pages asked for below.
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = ReadBytes(path);
    const size_t page = 4096;
    if (bytes.size() < 4 * page) return bytes;
    // Overwrites bytes 8192 to 8591, the start of the third page. The first page with the SQLite
    // header stays whole, so the file still looks like a database and the damage shows only when
    // its contents are examined.
    for (size_t i = 2 * page; i < 2 * page + 400; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
    WriteBytes(path, bytes);
    return bytes;
}

TEST_F(PreferenceStoreTest, ADamagedFileIsMovedAsideUnchangedAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> make;
    };
    // The cases go from no database at all to a sound one whose "prefs" table has other columns.
    // Each `make` returns the bytes it left on disk, for comparison after the move.
    const Case cases[] = {
        {"text", [](const std::string& p) { WriteBytes(p, "this is not a database\n"); return ReadBytes(p); }},
        {"header only",
         [](const std::string& p) {
             // The literal has 15 characters and a zero byte, which the length of 16 keeps. With
             // 84 bytes of 0xFF that makes 100, the size of a SQLite header: the right signature
             // followed by nonsense.
             WriteBytes(p, std::string("SQLite format 3\0", 16) + std::string(84, '\xff'));
             return ReadBytes(p);
         }},
        {"broken page", StoreWithABrokenPage},
        {"foreign layout",
         [](const std::string& p) { return SqliteFileWith(p, "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2)"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder / "prefs.db";
        const std::string original = c.make(path);
        ASSERT_FALSE(original.empty());

        LogCapture log;
        auto store = PreferenceStore::Open(path);
        ASSERT_TRUE(store->persistent()) << "a fresh store replaces the damaged one on disk";
        EXPECT_EQ(log.Count("is damaged", LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("moved it to " + store->movedAsideTo()));
        ASSERT_FALSE(store->movedAsideTo().empty());
        // Only the start of the new name is fixed; what follows ".broken-" is up to the store.
        EXPECT_EQ(store->movedAsideTo().rfind(path + ".broken-", 0), 0u) << store->movedAsideTo();
        // Comparing bytes also proves that the attempt to open the file changed nothing in it
        // before it was moved.
        EXPECT_EQ(ReadBytes(store->movedAsideTo()), original) << "the old file is kept as it was";

        EXPECT_TRUE(store->Keys().empty());
        ASSERT_TRUE(store->SetInt("launch", 1));
        store.reset();
        store = PreferenceStore::Open(path);
        EXPECT_TRUE(store->movedAsideTo().empty()) << "the fresh store opens cleanly next time";
        EXPECT_EQ(store->GetInt("launch"), 1);
        EXPECT_TRUE(store->CheckIntegrity());
    }
}

TEST_F(PreferenceStoreTest, TwoDamagedFilesInARowAreBothKept) {
    LogCapture log;
    WriteBytes(file(), "first");
    auto a = PreferenceStore::Open(file());
    // The name is copied because the store that reports it is closed on the next line.
    const std::string firstAside = a->movedAsideTo();
    a.reset();
    WriteBytes(file(), "second");
    auto b = PreferenceStore::Open(file());
    ASSERT_NE(firstAside, "");
    ASSERT_NE(b->movedAsideTo(), "");
    EXPECT_NE(b->movedAsideTo(), firstAside);
    // Files are counted by content and not by name, so the fresh store's own files in the folder
    // do not matter. A second move that overwrote the first would leave 1.
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string bytes = ReadBytes(entry.path());
        if (bytes == "first" || bytes == "second") ++kept;
    }
    EXPECT_EQ(kept, 2);
}

// --- Unreadable rows --------------------------------------------------------------------------

int64_t Count(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    // Stays -1 when the statement cannot be prepared or gives no row, which keeps a missing table
    // apart from a count of 0.
    int64_t n = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
        n = sqlite3_column_int64(s, 0);
    }
    // The statement has to go before the connection, as sqlite3_close refuses while one is open.
    // Finalizing null does nothing, so the failed path can come through here as well.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

TEST_F(PreferenceStoreTest, RowsNoReadCanUseAreSetAsideWithTheirValuesAndTheirKeysReadAsAbsent) {
    {
        auto store = PreferenceStore::Open(file());
        store->SetInt("coins", 12);
        store->SetString("name", "Ada");
    }
    struct Row {
        const char* key;
        const char* sql;  // the row as another program left it
    };
    // The columns are key, kind and value. The rows hold a kind of 99, a NULL, values whose type
    // does not fit their kind, and 1099511627776, which is 2^40 and too large for an int32_t.
    const Row unreadable[] = {
        {"launch", "INSERT INTO prefs VALUES ('launch', 99, 4)"},
        {"xp", "INSERT INTO prefs VALUES ('xp', 1, NULL)"},
        {"hero", "INSERT INTO prefs VALUES ('hero', 1, 'two')"},
        {"win_streak", "INSERT INTO prefs VALUES ('win_streak', 1, 1099511627776)"},
        {"Warning!", "INSERT INTO prefs VALUES ('Warning!', 3, 7)"},
        {"volume", "INSERT INTO prefs VALUES ('volume', 2, 'loud')"},
    };
    // Runs while the store is closed, so the next Open is the first to meet these rows.
    for (const Row& r : unreadable) SqliteFileWith(file(), r.sql);

    LogCapture log;
    auto store = PreferenceStore::Open(file());
    EXPECT_EQ(store->setAside(), std::size(unreadable));
    EXPECT_EQ(log.Count("unreadable rows set aside", LogLevel::Error), 1) << "one line names them all";
    for (const Row& r : unreadable) {
        SCOPED_TRACE(r.key);
        EXPECT_FALSE(store->HasKey(r.key));
        EXPECT_TRUE(log.Contains(std::string("'") + r.key + "'"));
    }
    EXPECT_EQ(store->GetInt("coins"), 12) << "readable rows stay as they are";
    EXPECT_EQ(store->GetString("name"), "Ada");
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"coins", "name"}));
    store.reset();

    EXPECT_EQ(Count(file(), "SELECT count(*) FROM prefs_aside"), static_cast<int64_t>(std::size(unreadable)));
    // Finding 4 under kind 99 shows that the kind and the value were both carried over
    // unconverted.
    EXPECT_EQ(Count(file(), "SELECT value FROM prefs_aside WHERE key = 'launch' AND kind = 99"), 4) << "kept as it was";
    EXPECT_EQ(Count(file(), "SELECT value FROM prefs_aside WHERE key = 'win_streak'"), 1099511627776);
    LogCapture again;
    auto reopened = PreferenceStore::Open(file());
    // The rows left "prefs" during the first open, so a second one finds nothing to move and
    // reports no error.
    EXPECT_EQ(reopened->setAside(), 0u);
    EXPECT_EQ(again.Count("", LogLevel::Error), 0) << "set aside once";
}

// --- Killed writer ----------------------------------------------------------------------------

std::string RoundKey(int round, const std::string& what) { return "round" + std::to_string(round) + "/" + what; }

// One step: three writes of different kinds, then the report that they are done.
void WriteUntilKilled(const std::string& file, int round, const Ack& ack) {
    auto store = PreferenceStore::Open(file);
    if (!store->persistent()) ack(-1);
    // The limit only keeps a child that is never killed from running forever; the parent normally
    // ends it long before.
    for (int32_t i = 0; i < 100000; ++i) {
        // The order matters to the checks after the kill: "count" is written first and "half"
        // last, so a step cut short can leave "count" one ahead of "half". The && stops the step
        // at its first failed write.
        const bool ok = store->SetInt(RoundKey(round, "count"), i) &&
                        store->SetString(RoundKey(round, "s" + std::to_string(i)), "value " + std::to_string(i)) &&
                        store->SetFloat(RoundKey(round, "half"), static_cast<float>(i) * 0.5f);
        // The report goes out only after all three writes have returned, and the next step starts
        // only after the report. At most one step can therefore be done or begun without being
        // known to the parent.
        ack(ok ? i : -1);
    }
}

TEST_F(PreferenceStoreTest, EveryWriteReportedDoneSurvivesASigkillAtARandomMoment) {
    const unsigned seed = std::random_device{}();
    // A failure prints the seed, so the same kill counts and pauses can be drawn again, though the
    // exact moment of the kill still depends on scheduling.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int acksBeforeKill = std::uniform_int_distribution<int>(1, 40)(rng);
        const int pause = std::uniform_int_distribution<int>(0, 5000)(rng);
        // The parent has no store open at this point, since the one below ends with each round. A
        // SQLite connection must not be carried across a fork.
        const auto acks = RunAndKill([&](const Ack& ack) { WriteUntilKilled(file(), round, ack); }, acksBeforeKill, pause);
        ASSERT_FALSE(acks.empty());
        for (int32_t a : acks) ASSERT_GE(a, 0) << "a write failed in the child";
        const int32_t last = acks.back();

        // RunAndKill has already waited for the child to end, so its locks are gone and this open
        // has to recover whatever it left.
        auto store = Reopen();
        ASSERT_TRUE(store->movedAsideTo().empty()) << "the killed writer left a healthy file";
        ASSERT_TRUE(store->CheckIntegrity());
        for (int32_t j = 0; j <= last; ++j) {
            ASSERT_EQ(store->GetString(RoundKey(round, "s" + std::to_string(j))), "value " + std::to_string(j)) << j;
        }
        const int32_t count = store->GetInt(RoundKey(round, "count"));
        // If the last report was 7, "count" is 7, or 8 when the kill came after the first write of
        // the next step. "half" is then 3.5 or 4.
        EXPECT_TRUE(count == last || count == last + 1) << count << " after " << last;
        const float half = store->GetFloat(RoundKey(round, "half"));
        EXPECT_TRUE(half == last * 0.5f || half == (last + 1) * 0.5f) << half;
        // Step last + 2 cannot have begun, because last + 1 would have been reported first and
        // RunAndKill reads the pipe to its end.
        EXPECT_FALSE(store->HasKey(RoundKey(round, "s" + std::to_string(last + 2))));
        // All rounds share one file under different key prefixes, so recovery after a later kill
        // must not cost earlier data.
        for (int earlier = 0; earlier < round; ++earlier) {
            EXPECT_TRUE(store->HasKey(RoundKey(earlier, "s0"))) << "earlier rounds are still there";
        }
    }
}

}  // namespace
}  // namespace hf::testing
