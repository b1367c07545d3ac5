/*
 * Opens a line file, writes to it and reads the path back separately, so that only what has really
 * left the writer counts. The failures covered are a path that cannot be opened, a write with no
 * open file, and a device that refuses data.
 */
#include "platform/storage/LineFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/storage/TempFolder.h"

namespace hf::testing {
namespace {

TEST(LineFileTest, EveryWriteIsInTheFileAtOnceAndOpenEmptiesAnOldFile) {
    TempFolder folder;
    const std::string path = folder / "log.jsonl";
    WriteBytes(path, "old content\n");
    LineFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(ReadBytes(path), "");
    ASSERT_TRUE(file.Write("one\n"));
    EXPECT_EQ(ReadBytes(path), "one\n") << "no buffer holds it back";
    ASSERT_TRUE(file.Write("two\n"));
    file.Close();
    EXPECT_EQ(ReadBytes(path), "one\ntwo\n");
    EXPECT_FALSE(file.isOpen());
}

TEST(LineFileTest, FailuresComeBackWithAReason) {
    LineFile file;
    std::string error;
    EXPECT_FALSE(file.Open("/nonexistent-folder/log.jsonl", &error));
    EXPECT_NE(error.find("/nonexistent-folder/log.jsonl"), std::string::npos) << error;
    // The failed Open left nothing to write to, so this is an error with a reason and not a crash.
    EXPECT_FALSE(file.Write("lost\n", &error));
    EXPECT_FALSE(error.empty());
}

TEST(LineFileTest, AFullDiskClosesTheFileAfterOneFailedWrite) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    LineFile file;
    // On Linux this device opens normally and fails every write with "no space left", so the
    // failure arises in Write.
    ASSERT_TRUE(file.Open("/dev/full"));
    std::string error;
    EXPECT_FALSE(file.Write("line\n", &error));
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
    EXPECT_FALSE(file.isOpen());
}

}  // namespace
}  // namespace hf::testing
