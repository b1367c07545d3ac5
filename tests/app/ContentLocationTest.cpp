// Finding the content folder: beside an installed game, else the build tree's.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ContentLocation.h"

namespace hf {
namespace {

namespace fs = std::filesystem;

TEST(ContentLocationTest, AnInstalledGameUsesTheContentUnderItsPrefixElseTheBuildTrees) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("herofront-content-" + std::to_string(::getpid()));
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "opt/bin");
    fs::create_directories(root / "usr/share/herofront/content");
    // This path is only handed back when nothing is installed, so the test does not create it.
    const std::string build = "/src/herofront/content";
    // From usr/bin/herofront the search goes up to usr and down to share/herofront/content. No
    // executable is created, so the path alone decides; opt has a bin folder but no share, which
    // gives the fallback.
    EXPECT_EQ(FindContentDir((root / "usr/bin/herofront").string(), build), (root / "usr/share/herofront/content").string());
    EXPECT_EQ(FindContentDir((root / "opt/bin/herofront").string(), build), build) << "nothing installed beside it";
    EXPECT_EQ(FindContentDir("", build), build) << "the system did not say where the game is";
    fs::remove_all(root);
}

TEST(ContentLocationTest, TheRunningExecutableKnowsItsPath) {
    const std::string self = ExecutablePath();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::exists(self));
}

}  // namespace
}  // namespace hf
