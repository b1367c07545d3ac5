#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/HeadlessSummary.h"
#include "game/progression/PrefKeys.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "game/match/MatchEvents.h"
#include "platform/storage/TempFolder.h"
#include "support/RunProcess.h"

namespace hf::testing {
namespace {

TEST(AppCommandLineTest, HeadlessRunOfTwoSecondsEndsWithTheSummaryOf120Frames) {
    const ProcessResult r = RunGame("--headless --scene empty --seconds 2 --seed 5");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string last = LastLine(r.out);
    ASSERT_EQ(last.rfind("{\"summary\":", 0), 0u) << last;
    const auto j = nlohmann::json::parse(last)["summary"];
    EXPECT_EQ(j["scene"], "empty");
    EXPECT_EQ(j["seed"], 5);
    EXPECT_EQ(j["frames"], 120);
    EXPECT_DOUBLE_EQ(j["seconds"].get<double>(), 2.0);
    EXPECT_EQ(j["log_errors"], 0);
    EXPECT_TRUE(j["wall_ms"].is_number_integer());
    // The empty scene has no match: nothing of the run is counted as one.
    EXPECT_EQ(j["in_match_wall_ms"], 0);
    EXPECT_TRUE(j["frame_ms_max"].is_number());
}

TEST(AppCommandLineTest, FramesAndFixedFrameTimeSetTheLengthOfTheRun) {
    const ProcessResult r = RunGame("--headless --scene empty --frames 50 --fixed-dt 0.02");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = nlohmann::json::parse(LastLine(r.out))["summary"];
    EXPECT_EQ(j["frames"], 50);
    // The reported seconds are game time, frames times step: 50 * 0.02 = 1.0.
    EXPECT_DOUBLE_EQ(j["seconds"].get<double>(), 1.0);
}

TEST(AppCommandLineTest, BadInputExitsWithCodeTwoAndAClearMessage) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--scene nosuch --headless", "nosuch"},
        {"--headless --seconds -1", "--seconds"},
        {"--headless --seconds abc", "--seconds"},
        {"--headless --fixed-dt 0", "--fixed-dt"},
        {"--headless --frames 0", "--frames"},
        {"--no-such-flag", "no-such-flag"},
        {"--headless --autoplay --touch", "--touch"},
        {"--headless --hero 4", "--hero"},
        {"--headless --hero -1", "--hero"},
        {"--headless --window 800", "--window"},
        {"--headless --window 0x600", "--window"},
        {"--headless --window 800x-6", "--window"},
        {"--headless --bots 0", "--bots"},
        {"--headless --difficulty insane", "--difficulty"},
        {"--headless --difficulty Hard", "--difficulty"},
        {"--headless --autoplay --autoplay-skill pro", "--autoplay-skill"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = RunGame(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << " said: " << r.err;
        EXPECT_EQ(r.out.find("{\"summary\""), std::string::npos) << c.args;
    }
}

TEST(AppCommandLineTest, HeroIsStoredBeforeTheFirstSceneAndTheMatchReportsSkillUse) {
    // A folder of its own: a fixed name would be shared by test runs side by side.
    const hf::testing::TempFolder folder;
    const std::string dir = folder.path();
    const ProcessResult r = RunGame("--headless --scene tdm --seconds 1 --hero 2 --data-dir " + dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(Storage::Start(dir));
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::hero), 2);
    EXPECT_NE(PlayerPrefs::GetInt(prefs::HeroKey(2)), 0) << "owned, so the match plays it";
    Storage::Stop();
    const auto j = nlohmann::json::parse(LastLine(r.out))["summary"];
    EXPECT_EQ(j["ultis_used"], 0);
    EXPECT_EQ(j["skills_used"], 0);
    EXPECT_EQ(j["log_errors"], 0);
}

TEST(AppCommandLineTest, DifficultyIsStoredBeforeTheFirstSceneAndTheSummaryNamesItAndTheHand) {
    struct Case {
        std::string args;
        int32_t stored;
        const char* difficulty;
        const char* skill;
    };
    const Case cases[] = {
        {"--difficulty hard --autoplay --autoplay-skill novice", 2, "hard", "novice"},
        {"--difficulty easy --autoplay", 1, "easy", "average"},
        {"", 0, "normal", "off"},
    };
    for (const Case& c : cases) {
        const hf::testing::TempFolder folder;
        const ProcessResult r = RunGame("--headless --scene tdm --seconds 1 " + c.args + " --data-dir " + folder.path());
        ASSERT_EQ(r.exitCode, 0) << c.args << ": " << r.err;
        ASSERT_TRUE(Storage::Start(folder.path()));
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::difficulty), c.stored) << c.args;
        Storage::Stop();
        const auto j = nlohmann::json::parse(LastLine(r.out))["summary"];
        EXPECT_EQ(j["difficulty"], c.difficulty) << c.args;
        EXPECT_EQ(j["autoplay_skill"], c.skill) << c.args;
    }
}

// Values that ran a NaN clock, wrapped, threw or silently used the real data folder.
TEST(AppCommandLineTest, NumbersOutsideTheirRangeAndUnusableDataFoldersAreRefusedWithTheBounds) {
    // The texts are std::string here because some are joined at run time; a const char* into such
    // a temporary would dangle once the table is built.
    struct Case {
        std::string args;
        std::string message;
    };
    const std::string longName(5000, 'a');
    // The words nan and inf can be read as floating point numbers, and every ordered comparison
    // with NaN is false, so a plain "below the minimum or above the maximum" test would let nan
    // through. The 5000-character name must be refused for its whole length, while the
    // 300-character one sits in a short path and can only fail as a single name. Nothing can be
    // created below /dev/null because it is a device.
    const Case cases[] = {
        {"--headless --seconds nan", "--seconds: must be a number from 0.001 to 1000000, found nan"},
        {"--headless --seconds 1e20", "--seconds: must be a number from 0.001 to 1000000, found 1e20"},
        {"--headless --seconds inf", "--seconds: must be a number from 0.001 to 1000000"},
        {"--headless --fixed-dt nan", "--fixed-dt: must be a number from 0.0001 to 1, found nan"},
        {"--headless --fixed-dt -inf", "--fixed-dt"},
        {"--headless --seed -1", "--seed: must be a whole number from 0 to 18446744073709551615, found -1"},
        {"--headless --frames 1.5", "--frames: must be a whole number from 1 to"},
        {"--headless --quality 3", "--quality: must be a whole number from 0 to 2"},
        {"--headless --data-dir ''", "--data-dir: the folder name is empty"},
        {"--headless --data-dir " + longName, "--data-dir: the folder name is 5000 characters long"},
        {"--headless --data-dir /tmp/" + std::string(300, 'b'), "--data-dir: a folder name in it is 300 characters long"},
        {"--headless --data-dir /dev/null/data", "--data-dir: cannot create folder /dev/null/data"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = RunGame(c.args + " --scene empty");
        // The cut at 80 characters keeps the very long folder names from flooding a failure
        // report.
        EXPECT_EQ(r.exitCode, 2) << c.args.substr(0, 80);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args.substr(0, 80) << " said: " << r.err;
        EXPECT_EQ(r.out.find("{\"summary\""), std::string::npos) << c.args.substr(0, 80);
    }
}

TEST(AppCommandLineTest, ListScenesPrintsOneNameALineAndHelpExitsZero) {
    const ProcessResult list = RunGame("--list-scenes");
    ASSERT_EQ(list.exitCode, 0);
    EXPECT_NE(list.out.find("empty\n"), std::string::npos);
    const ProcessResult help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    const ProcessResult version = RunGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    // The macro must be a string literal, since it is joined to its neighbours at compile time.
    // The whole output is compared, so an extra line would fail too.
    EXPECT_EQ(version.out, "herofront " HEROFRONT_TEST_VERSION "\n");
}

// A player reading --help learns what each option does when left out: every option names its
// default, or says it only prints something and exits.
TEST(AppCommandLineTest, HelpNamesTheDefaultOfEveryOption) {
    const ProcessResult help = RunGame("--help");
    ASSERT_EQ(help.exitCode, 0);
    std::map<std::string, std::string> entries;  // option -> its help text, wrapped lines joined
    std::string current;
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
        const size_t dash = line.find("--");
        if (line.rfind("  -", 0) == 0 && dash != std::string::npos) {
            // The key runs from the first double dash to the next space or equals sign, so a line
            // starting "  -h,--help " is filed under --help. If neither character follows, the
            // length is larger than the line and substr takes the rest.
            current = line.substr(dash, line.find_first_of(" =", dash) - dash);
            entries[current] = line;
        } else if (!current.empty() && line.rfind("    ", 0) == 0) {
            entries[current] += line;
        } else {
            // A heading or blank line ends the entry, so that indented text after it is not joined
            // to the wrong option.
            current.clear();
        }
    }
    // Without this floor, a change in the help layout could leave the map empty and the loop below
    // would pass without checking anything.
    ASSERT_GE(entries.size(), 20u) << help.out;
    for (const auto& [option, text] : entries) {
        const bool told = text.find("default") != std::string::npos || text.find("exit") != std::string::npos ||
                          text.find('=') != std::string::npos;
        EXPECT_TRUE(told) << option << " names no default: " << text;
    }
}

TEST(AppCommandLineTest, EveryRunReportsItsEventCountHashAndMatchSeconds) {
    const ProcessResult empty = RunGame("--headless --scene empty --frames 3");
    ASSERT_EQ(empty.exitCode, 0) << empty.err;
    const auto none = nlohmann::json::parse(LastLine(empty.out))["summary"];
    EXPECT_EQ(none["events"], 0);
    // The hash is compared as text. It has 64 bits, more than a reader that keeps JSON numbers as
    // doubles can hold exactly.
    EXPECT_EQ(none["events_hash"], "cbf29ce484222325") << "the hash of an empty log";
    EXPECT_EQ(none["match_seconds"], 0.0);

}

TEST(AppCommandLineTest, TwoProcessesOfOneSeedLogTheSameMatchAndTheSummaryHashesTheLog) {
    // Each run gets an empty folder of its own; in a shared one the second match could start from
    // what the first had saved.
    TempFolder first;
    TempFolder second;
    const std::string match = "--headless --scene tdm --autoplay --seconds 10 --seed 11";
    const std::string log = first / "events.jsonl";
    const ProcessResult written = RunGame(match + " --data-dir " + first.path() + " --events " + log);
    ASSERT_EQ(written.exitCode, 0) << written.err;
    const auto j = nlohmann::json::parse(LastLine(written.out))["summary"];
    const std::string text = ReadBytes(log);
    // Two matches in which nothing happened would also agree, so the log must hold at least one
    // kill before the comparison means much.
    ASSERT_NE(text.find("\"event\":\"kill\""), std::string::npos) << text;
    // Each event is one line closed by a newline, so counting newlines counts events, the last one
    // included.
    EXPECT_EQ(j["events"], std::count(text.begin(), text.end(), '\n'));
    // Sixteen hex digits and the closing zero. The %016 keeps leading zeros, without which a small
    // hash would not equal the summary's text.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(MatchEvents::HashText(text)));
    EXPECT_EQ(j["events_hash"], hex);

    const ProcessResult unwritten = RunGame(match + " --data-dir " + second.path());
    ASSERT_EQ(unwritten.exitCode, 0) << unwritten.err;
    const auto k = nlohmann::json::parse(LastLine(unwritten.out))["summary"];
    EXPECT_EQ(k["events"], j["events"]) << "the log is counted without a file";
    EXPECT_EQ(k["events_hash"], j["events_hash"]);
    EXPECT_EQ(k["bots_silent"], j["bots_silent"]);
    EXPECT_EQ(k["bots_idle_pct"], j["bots_idle_pct"]);
}

// Values that were taken as something else: an empty name as "the default", hexadecimal or a
// leading blank as a number, a flag's value as a yes, a log that could not be opened as none.
TEST(AppCommandLineTest, EmptyNamesLooseNumbersFlagValuesAndAnUnwritableEventLogAreRefused) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--scene ''", "--scene: the scene name is empty"},
        {"--scene empty --content-dir ''", "--content-dir: the folder name is empty"},
        {"--scene empty --screenshot ''", "--screenshot: the file name is empty"},
        {"--scene empty --events ''", "--events: the file name is empty"},
        {"--scene empty --seconds 0x10", "--seconds: must be a number from 0.001 to 1000000, found 0x10"},
        {"--scene empty --seconds ' 5'", "--seconds: must be a number from 0.001 to 1000000, found  5"},
        {"--scene empty --fixed-dt 0x1p-6", "--fixed-dt: must be a number from 0.0001 to 1, found 0x1p-6"},
        {"--scene empty --headless=yes", "headless"},
        {"--scene empty --autoplay=no", "autoplay"},
        {"--scene empty --window 1280X720", "--window: expected WIDTHxHEIGHT"},
        {"--scene empty --frames 3 --events /nonexistent-folder/e.jsonl",
         "--events: cannot write /nonexistent-folder/e.jsonl"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = RunGame(std::string("--headless ") + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << " said: " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << " said: " << r.err;
        EXPECT_EQ(r.out.find("{\"summary\""), std::string::npos) << c.args;
    }
    // What stays accepted next to them.
    for (const char* args : {"--seconds 0.05", "--seconds 5e-2", "--frames 3 --window 1280x720", "--frames 3 --headless=true"}) {
        const ProcessResult r = RunGame(std::string("--headless --scene empty ") + args);
        EXPECT_EQ(r.exitCode, 0) << args << " said: " << r.err;
    }
}

TEST(AppOptionsTest, FrameCountComesFromFramesThenSecondsThenTheDefault) {
    AppOptions o;
    o.fixedDt = 1.0 / 60.0;
    // With neither frames nor seconds set, the default is one minute of game time: 60 s * 60
    // frames = 3600.
    EXPECT_EQ(HeadlessFrameCount(o), 3600);
    o.seconds = 2.0;
    EXPECT_EQ(HeadlessFrameCount(o), 120);
    // The 2 seconds are still set here, so 7 instead of 120 shows that frames win.
    o.frames = 7;
    EXPECT_EQ(HeadlessFrameCount(o), 7);
}

TEST(AppOptionsTest, WindowSizeIsWidthByHeightInWholePoints) {
    struct Case {
        const char* text;
        bool ok;
        int width;
        int height;
    };
    const Case cases[] = {
        {"1280x720", true, 1280, 720},  {"2340x1080", true, 2340, 1080}, {"1x1", true, 1, 1},
        {"2340X1080", false, 0, 0},
        {"x720", false, 0, 0},          {"1280x", false, 0, 0},          {"1280*720", false, 0, 0},
        {"12.5x720", false, 0, 0},      {"99999x720", false, 0, 0},      {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0;
        int h = 0;
        EXPECT_EQ(ParseWindowSize(c.text, w, h), c.ok) << c.text;
        EXPECT_EQ(w, c.width) << c.text;
        EXPECT_EQ(h, c.height) << c.text;
    }
    AppOptions o;
    const char* argv[] = {"herofront", "--window", "1280x960", "--fullscreen"};
    ASSERT_FALSE(ParseAppOptions(4, argv, o));
    EXPECT_EQ(o.windowWidth, 1280);
    EXPECT_EQ(o.windowHeight, 960);
    EXPECT_TRUE(o.fullScreen);
}

TEST(HeadlessSummaryTest, GameFieldsFollowTheBaseFieldsAndDottedKeysNest) {
    SummaryBase base;
    base.scene = "map";
    base.frames = 3;
    base.seconds = 0.049999999;
    const std::vector<std::pair<std::string, RunSummary::Value>> extra = {
        {"result", std::string("win")}, {"rewards.coins", int64_t{40}}, {"rewards.cups", int64_t{2}}};
    const std::string line = FormatSummary(base, extra);
    EXPECT_EQ(line.rfind("{\"summary\":{\"scene\":\"map\"", 0), 0u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto j = nlohmann::json::parse(line)["summary"];
    EXPECT_EQ(j["rewards"]["coins"], 40);
    EXPECT_EQ(j["rewards"]["cups"], 2);
    EXPECT_EQ(j["result"], "win");
    EXPECT_DOUBLE_EQ(j["seconds"].get<double>(), 0.05);
    EXPECT_NE(line.find("\"log_errors\":0,\"unsaved\":0,\"result\""), std::string::npos)
        << "the writes the store lost follow the errors: " << line;
}

}  // namespace
}  // namespace hf::testing
