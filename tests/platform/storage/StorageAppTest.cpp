// The shipped binary and its data folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/storage/DataFolderLock.h"
#include "platform/storage/TempFolder.h"
#include "support/RunProcess.h"

namespace hf::testing {
namespace {

// Opens the file read-only, so the check cannot create a missing store or alter an existing one; a
// missing file gives "cannot open".
std::string IntegrityOf(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, so it is closed here too; closing
        // a null handle does nothing.
        sqlite3_close(db);
        return "cannot open";
    }
    std::string verdict;
    // The callback runs once per result row and overwrites `verdict`, so the last row stays. A
    // sound database gives the single row "ok"; if the statement yields no row the string stays
    // empty, which fails the comparison with "ok" as well.
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            // Zero tells SQLite to go on with the next row; another value would abort the
            // statement.
            return 0;
        },
        &verdict, nullptr);
    sqlite3_close(db);
    return verdict;
}

TEST(StorageAppTest, AHeadlessRunCreatesAValidStoreInTheDataFolderAndClosesItCleanly) {
    TempFolder tmp;
    // Not created here, so the run itself has to make the folder.
    const std::string folder = tmp / "x";
    const ProcessResult r = RunGame("--headless --scene empty --data-dir " + folder + " --seconds 1");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string store = folder + "/prefs.db";
    ASSERT_TRUE(std::filesystem::exists(store));
    EXPECT_FALSE(std::filesystem::exists(store + "-wal")) << "a clean close folds the log into the file";
    EXPECT_EQ(IntegrityOf(store), "ok");
}

TEST(StorageAppTest, ABadContentFolderStopsStartUpWithAMessageNamingTheFile) {
    TempFolder tmp;
    // Of the three charts just goldDataChart is empty, so a message with that key shows that the
    // loader found the faulty entry and not merely the file.
    WriteBytes(tmp / "economy.json", R"({"maxBalance": 100, "goldDataChart": [], "gemDataChart": [1], "cupDataChart": [1]})");
    const ProcessResult r =
        RunGame("--headless --scene empty --seconds 1 --data-dir " + (tmp / "data") + " --content-dir " + tmp.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("economy.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("goldDataChart"), std::string::npos) << r.err;
}

TEST(StorageAppTest, ASecondGameOnTheSameDataFolderSaysSoAndExitsTwo) {
    TempFolder tmp;
    // Made by hand because the lock is taken before a game has run on this folder.
    std::filesystem::create_directories(tmp / "data");
    DataFolderLock::Result result;
    // This test process plays the first game: it holds the folder's lock as a running game does.
    const auto lock = DataFolderLock::Acquire(tmp / "data", result);
    // `lock` lives to the end of the test, so both the second game and the later Acquire meet a
    // folder that is still held.
    ASSERT_EQ(result, DataFolderLock::Result::Held);
    const ProcessResult second = RunGame("--headless --scene empty --frames 1 --data-dir " + (tmp / "data"));
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_NE(second.err.find("another game is using the data folder " + (tmp / "data")), std::string::npos)
        << second.err;
    EXPECT_FALSE(std::filesystem::exists(tmp / "data/prefs.db")) << "the second game opened nothing";

    DataFolderLock::Result again;
    // The refusal holds inside one process too: Acquire returns null and reports the cause through
    // its out parameter.
    EXPECT_EQ(DataFolderLock::Acquire(tmp / "data", again), nullptr) << "one holder at a time";
    EXPECT_EQ(again, DataFolderLock::Result::InUse);
}

TEST(StorageAppTest, AMissingMapStopsStartUpWithExitOneNamingTheFile) {
    TempFolder tmp;
    const std::filesystem::path content = std::filesystem::path(tmp.path()) / "content";
    // Copies the real content and then takes one map away, so the other files stay valid and the
    // missing map is what stops the run.
    std::filesystem::copy(HEROFRONT_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::filesystem::remove(content / "maps" / "yard.json");
    const ProcessResult r = RunGame("--headless --scene tdm --frames 10 --data-dir " + (tmp / "data") +
                                    " --content-dir " + content.string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find((content / "maps" / "yard.json").string() + ": the map of this match is missing"),
              std::string::npos)
        << r.err;
    // Looks in standard output, where the JSON summary of a match would be; the error text above
    // comes from standard error.
    EXPECT_EQ(r.out.find("{\"summary\""), std::string::npos) << "no match was run";
}

}  // namespace
}  // namespace hf::testing
