/*
 * Follows a screenshot from request to file: requests queue until they are taken, an empty path
 * gets a dated default name, and pixels are written as a PNG with the outcome logged. The tests
 * call these steps directly, so no window or renderer is involved. The request queue and the data
 * path outlive a single test, so the fixture empties the one and restores the other afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/render/Screenshot.h"
#include "PngImage.h"

namespace hf::testing {
namespace {

namespace fs = std::filesystem;

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("herofront-shots-" + std::to_string(::getpid()));
        // Clears leftovers of an earlier run that had the same process id.
        fs::remove_all(dir);
        previousData = Application::persistentDataPath();
    }
    void TearDown() override {
        Application::SetPersistentDataPath(previousData);
        Screenshot::TakePending();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string previousData;
};

TEST_F(ScreenshotTest, APngHoldsThePixelsTopRowFirstInMissingFolders) {
    const int w = 3;
    const int h = 2;
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    // The 24 bytes run from 0 to 230 without a repeat, so any swapped row, pixel or channel would
    // show.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 10);
    const std::string path = (dir / "a" / "b" / "shot.png").string();
    LogCapture log;
    ASSERT_TRUE(Screenshot::WritePng(path, w, h, rgba));
    EXPECT_TRUE(log.Contains("Screenshot written: " + path, LogLevel::Info));

    const auto back = PngImage::Load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, h);
    EXPECT_EQ(back->rgba, rgba);
}

TEST_F(ScreenshotTest, NoPictureOrAnUnwritablePathIsLoggedNotThrown) {
    LogCapture log;
    // A 4 x 4 picture needs 64 bytes, and only 8 are given.
    EXPECT_FALSE(Screenshot::WritePng((dir / "x.png").string(), 4, 4, std::vector<uint8_t>(8)));
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the file exists before the next
    // call tries to use it as a folder.
    std::ofstream(dir / "file") << "a file where a folder should be";
    EXPECT_FALSE(Screenshot::WritePng((dir / "file" / "x.png").string(), 1, 1, {1, 2, 3, 4}));
    EXPECT_EQ(log.Count("Screenshot could not be written", LogLevel::Error), 2);
}

TEST_F(ScreenshotTest, DefaultNamesCarryTheLocalTimeInTheScreenshotsFolderAndNeverOverwrite) {
    Application::SetPersistentDataPath(dir.string());
    std::tm when{};
    when.tm_year = 2026 - 1900;
    // Months count from 0, so 11 is December.
    when.tm_mon = 11;
    when.tm_mday = 24;
    when.tm_hour = 23;
    when.tm_min = 5;
    when.tm_sec = 9;
    // A negative value lets mktime work out whether daylight saving time applies.
    when.tm_isdst = -1;
    const std::time_t at = std::mktime(&when);
    const fs::path first = dir / "screenshots" / "screenshot-2026-12-24_23-05-09.png";
    EXPECT_EQ(Screenshot::NextDefaultPath(at), first.string());
    fs::create_directories(dir / "screenshots");
    std::ofstream(first) << "png";
    EXPECT_EQ(Screenshot::NextDefaultPath(at), (dir / "screenshots" / "screenshot-2026-12-24_23-05-09-2.png").string())
        << "a second picture in the same second keeps the first";
}

TEST_F(ScreenshotTest, RequestsWaitUntilTheRendererTakesThem) {
    Screenshot::Capture("one.png");
    Screenshot::Capture("");
    EXPECT_EQ(Screenshot::pendingCount(), 2);
    const auto taken = Screenshot::TakePending();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0], "one.png");
    EXPECT_NE(taken[1].find("screenshot-"), std::string::npos) << "an empty path gets a default name";
    EXPECT_EQ(Screenshot::pendingCount(), 0);
}

}  // namespace
}  // namespace hf::testing
