/*
 * Fills a data folder by hand, opens Storage on it and checks which files remain. Temporary files
 * with the names our writes use must go, whether a finished file stands beside them or not, while
 * another .tmp file stays.
 */
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/storage/TempFolder.h"

namespace hf::testing {
namespace {

TEST(StorageTest, OpeningTheDataFolderRemovesTheTemporaryFilesOfWritesCutShortAndNothingElse) {
    TempFolder dir;
    WriteBytes(dir / "stats.json", R"({"stat_names":["kills"],"stat_data":[7]})");
    WriteBytes(dir / "stats.json.tmp", R"({"stat_names":["kills"],"stat_da)");
    WriteBytes(dir / "Quest0.json.tmp", "");
    WriteBytes(dir / "notes.tmp", "the player's own");
    LogCapture log;
    ASSERT_EQ(Storage::Open(dir.path()), Storage::Status::OnDisk);
    // Storage and the data path are static state that outlives the test, so both are reset while
    // the folder still exists.
    Storage::Stop();
    Application::SetPersistentDataPath("");
    EXPECT_FALSE(std::filesystem::exists(dir / "stats.json.tmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Quest0.json.tmp"));
    EXPECT_EQ(log.Count("left by a write that was cut short", LogLevel::Info), 2);
    EXPECT_EQ(ReadBytes(dir / "stats.json"), R"({"stat_names":["kills"],"stat_data":[7]})") << "the file stays";
    EXPECT_EQ(ReadBytes(dir / "notes.tmp"), "the player's own") << "only what our writes leave";
}

}  // namespace
}  // namespace hf::testing
