/*
 * Writes, reads and deletes real files in a temporary folder and checks both the results and the
 * error texts. The last test has a forked child rewrite one file without pause, kills it, and
 * reads the file from the parent once the child is gone. Whatever the moment of the kill, the file
 * must hold one of the two texts in full.
 */
#include "platform/storage/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/storage/KilledChild.h"
#include "platform/storage/TempFolder.h"

namespace hf::testing {
namespace {

TEST(FilesTest, WrittenTextReadsBackWholeAndAWriteReplacesIt) {
    TempFolder dir;
    const std::string path = dir / "Quest0.json";
    EXPECT_FALSE(Files::Exists(path));
    // The explicit length keeps the embedded NUL and the literal's closing one, 19 bytes in all.
    // Built from the bare literal, the string would end after "first\n".
    ASSERT_TRUE(Files::WriteAllText(path, std::string("first\n\0binary-safe", 19)));
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_EQ(Files::ReadAllText(path), std::string("first\n\0binary-safe", 19));
    // The new text is much shorter, so leftovers of the old one would show.
    ASSERT_TRUE(Files::WriteAllText(path, "2"));
    EXPECT_EQ(Files::ReadAllText(path), "2");
    EXPECT_FALSE(Files::Exists(path + ".tmp")) << "no temporary file is left behind";
    ASSERT_TRUE(Files::Delete(path));
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_TRUE(Files::Delete(path)) << "deleting a missing file is not a failure";
}

TEST(FilesTest, FailuresComeBackWithAReasonThatNamesThePath) {
    TempFolder dir;
    std::string error;
    EXPECT_FALSE(Files::ReadAllText(dir / "missing.json", &error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;

    EXPECT_FALSE(Files::WriteAllText(dir / "no/folder/x.json", "x", &error));
    EXPECT_NE(error.find("no/folder"), std::string::npos) << error;

    std::filesystem::create_directory(dir / "sub");
    EXPECT_FALSE(Files::Exists(dir / "sub")) << "a folder is not a file";
    // The folder is empty, so a plain remove call would succeed on it. Delete has to refuse it by
    // kind.
    EXPECT_FALSE(Files::Delete(dir / "sub", &error));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "sub"));
    EXPECT_FALSE(Files::ReadAllText(dir / "sub"));
}

TEST(FilesTest, AWriterKilledAtARandomMomentLeavesTheOldOrTheNewTextNeverAMix) {
    const unsigned seed = std::random_device{}();
    // Puts the seed into any failure message, so that the same kill moments can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    TempFolder dir;
    const std::string path = dir / "stats.json";
    // Different lengths and letters, so a torn or truncated file cannot pass for either.
    const std::string a(300000, 'a');
    const std::string b = std::string(200000, 'b') + "end";
    ASSERT_TRUE(Files::WriteAllText(path, a));
    for (int round = 0; round < 8; ++round) {
        const int acks = std::uniform_int_distribution<int>(1, 6)(rng);
        const int pause = std::uniform_int_distribution<int>(0, 3000)(rng);
        RunAndKill(
            [&](const Ack& ack) {
                // Even steps write b and odd ones a, so successive writes change the content. The
                // count is only an upper bound that the kill is meant to cut short.
                for (int32_t i = 0; i < 100000; ++i) ack(Files::WriteAllText(path, i % 2 ? a : b) ? i : -1);
            },
            acks, pause);
        // RunAndKill has already waited for the child's end, so nobody is writing during this
        // read.
        const auto text = Files::ReadAllText(path);
        ASSERT_TRUE(text.has_value());
        ASSERT_TRUE(*text == a || *text == b) << "round " << round << ": " << text->size() << " bytes";
    }
}

}  // namespace
}  // namespace hf::testing
