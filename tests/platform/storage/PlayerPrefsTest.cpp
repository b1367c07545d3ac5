/*
 * Drives the static preference facade and the Storage start and stop around it, with and without a
 * usable data folder. With no usable folder the facade has to go on working from memory. The open
 * store and the data path are shared by the whole process, so the fixture closes the one and
 * restores the other after each test.
 */
#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"
#include "platform/storage/TempFolder.h"

namespace hf::testing {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { savedPath_ = Application::persistentDataPath(); }
    void TearDown() override {
        PlayerPrefs::Close();
        Application::SetPersistentDataPath(savedPath_);
    }
    std::string savedPath_;
};

TEST_F(PlayerPrefsTest, WithoutAStoreTheFacadeKeepsValuesInMemoryAfterOneWarning) {
    // Closes whatever is open, so the test does not depend on what ran before it.
    PlayerPrefs::Close();
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("launch"), 0);
    PlayerPrefs::SetInt("launch", 3);
    PlayerPrefs::SetString("name", "Guest");
    EXPECT_EQ(PlayerPrefs::GetInt("launch"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Guest");
    // Five calls went through the facade by now, and only one warning may come of them.
    EXPECT_EQ(log.Count("No preference store is open", LogLevel::Warning), 1);
    EXPECT_FALSE(PlayerPrefs::store().persistent());
}

TEST_F(PlayerPrefsTest, StartOpensTheStoreInsideTheDataFolderItCreates) {
    TempFolder tmp;
    const std::string folder = tmp / "deep/data";
    // The trailing slash has to go, otherwise the store's file would be named with two slashes.
    ASSERT_TRUE(Storage::Start(folder + "/"));
    EXPECT_EQ(Application::persistentDataPath(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(PlayerPrefs::store().file(), folder + "/prefs.db");
    PlayerPrefs::SetFloat("volume", 7.0f);
    // Closes the store, so the value read after the next Start must come from the file.
    Storage::Stop();
    EXPECT_FALSE(PlayerPrefs::isOpen());

    ASSERT_TRUE(Storage::Start(folder));
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 7.0f);
}

TEST_F(PlayerPrefsTest, AnUnusableDataFolderFallsBackToMemoryWithAnError) {
    TempFolder tmp;
    WriteBytes(tmp / "file", "x");
    LogCapture log;
    // The parent of "data" is a plain file, so the folder cannot be created, whatever the user's
    // permissions.
    EXPECT_FALSE(Storage::Start(tmp / "file/data"));
    EXPECT_TRUE(log.Contains("Data folder unusable", LogLevel::Error));
    PlayerPrefs::SetInt("launch", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("launch"), 1);
    EXPECT_FALSE(PlayerPrefs::store().persistent());
}

TEST(DataFolderTest, TheDefaultFolderFollowsXdgDataHomeThenHome) {
    // A null pointer stands for a variable that is not set. An empty or relative XDG value counts
    // as unset and HOME is used, since the XDG rules accept only absolute paths.
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/ana", "/data/herofront"},
        {"/data/", "/home/ana", "/data/herofront"},
        {nullptr, "/home/ana", "/home/ana/.local/share/herofront"},
        {"", "/home/ana", "/home/ana/.local/share/herofront"},
        {"relative/share", "/home/ana", "/home/ana/.local/share/herofront"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Files::DefaultDataDirectory(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    const std::string noHome = Files::DefaultDataDirectory(nullptr, nullptr);
    // With neither variable given only the ending is checked, as the part before it is not fixed
    // by the arguments.
    EXPECT_TRUE(noHome.ends_with("/.local/share/herofront")) << noHome;
}

}  // namespace
}  // namespace hf::testing
