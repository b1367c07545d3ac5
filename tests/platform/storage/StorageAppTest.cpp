// The shipped binary and its data folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/storage/TempFolder.h"
#include "support/RunProcess.h"

namespace hf::testing {
namespace {

std::string IntegrityOf(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open";
    }
    std::string verdict;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        },
        &verdict, nullptr);
    sqlite3_close(db);
    return verdict;
}

TEST(StorageAppTest, AHeadlessRunCreatesAValidStoreInTheDataFolderAndClosesItCleanly) {
    TempFolder tmp;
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
    WriteBytes(tmp / "economy.json", R"({"maxBalance": 100, "goldDataChart": [], "gemDataChart": [1], "cupDataChart": [1]})");
    const ProcessResult r =
        RunGame("--headless --scene empty --seconds 1 --data-dir " + (tmp / "data") + " --content-dir " + tmp.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("economy.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("goldDataChart"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace hf::testing
