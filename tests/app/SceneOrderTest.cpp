/*
 * Runs the game through RunGame and judges it from outside: by exit code, error output and the
 * JSON summary on the last line of its output. The summary's scene list gives the scenes in the
 * order they were entered, so comparing it whole catches a skipped, extra or swapped scene.
 * Scripts are written to a temporary folder or taken from the source tree, and each must end as
 * "done" or name the line that stopped it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"
#include <filesystem>
#include <fstream>

#include "platform/storage/TempFolder.h"

namespace hf::testing {
namespace {

TEST(SceneOrderTest, ARunStartsInTheIntroAndEveryFrontEndAndEndSceneIsThere) {
    const ProcessResult list = RunGame("--list-scenes");
    ASSERT_EQ(list.exitCode, 0);
    // The newline in each name keeps a longer name that only begins the same way from matching.
    // The search is case-sensitive, so "menu" and "Menu" are two scenes and both must be listed.
    for (const char* name : {"intro\n", "menu\n", "Menu\n", "lobby_demo\n", "tdm\n", "demolition\n", "deathmatch\n",
                             "train\n", "zone\n", "reward\n", "tutorial1\n"}) {
        EXPECT_NE(list.out.find(name), std::string::npos) << name;
    }
    TempFolder tmp;
    // No --scene is given, so the summary shows the default start scene; three frames are too few
    // to leave it.
    const ProcessResult run = RunGame("--headless --frames 3 --data-dir " + (tmp / "data"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto summary = nlohmann::json::parse(LastLine(run.out))["summary"];
    EXPECT_EQ(summary["start_scene"], "intro");
    EXPECT_EQ(summary["scenes"], nlohmann::json::array({"intro"}));
}

TEST(SceneOrderTest, AScriptedFirstLaunchGoesThroughTheNameTheTutorialTheMenuAndTheMatchFoundPanelIntoTheMatch) {
    TempFolder tmp;
    const std::string script = tmp / "first.txt";
    {
        // The inner block closes the stream, so the whole script is on disk before the game reads
        // it.
        std::ofstream out(script);
        // The number after a scene name limits the wait for that scene. The quit at the end stops
        // the run without using up its 30 seconds.
        out << "# a first launch\nwait 0.2\nclick NameField\ntype Ada\nkey Return\nscene tutorial1 10\nwait 0.5\n"
               "tap Skip\nscene menu 10\nwait 0.5\nclick Play\nwait 0.5\nclick FindMatch\nscene tdm 10\nquit\n";
    }
    // Both launches share this folder: the second skips the tutorial only because it finds what
    // the first one saved.
    const std::string data = tmp / "data";
    const ProcessResult first = RunGame("--headless --scene intro --seconds 30 --script " + script + " --data-dir " + data);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto summary = nlohmann::json::parse(LastLine(first.out))["summary"];
    EXPECT_EQ(summary["script"], "done");
    EXPECT_EQ(summary["scenes"], nlohmann::json::array({"intro", "tutorial1", "menu", "tdm"}));
    EXPECT_EQ(summary["log_errors"], 0) << first.err;

    // The second launch on the same data: the warning, then the menu by itself, no tutorial.
    const ProcessResult second = RunGame("--headless --scene intro --seconds 4 --data-dir " + data);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(nlohmann::json::parse(LastLine(second.out))["summary"]["scenes"], nlohmann::json::array({"intro", "menu"}));
}

// The script kept with the tests: a first launch that names the player, lets the autopilot play
// the tutorial through to its completion screen and waits for the menu it leads to.
TEST(SceneOrderTest, AFirstLaunchPlaysTheTutorialThroughItsCompletionScreenIntoTheMenu) {
    TempFolder tmp;
    // The content path must not end in a slash, or parent_path would only strip the slash and the
    // script would be sought inside the content folder.
    const std::string script =
        (std::filesystem::path(HEROFRONT_CONTENT_DIR).parent_path() / "tests/app/script/first-launch-tutorial.txt").string();
    const ProcessResult run = RunGame("--headless --autoplay --seed 3 --seconds 400 --script " + script +
                                      " --data-dir " + (tmp / "data"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto summary = nlohmann::json::parse(LastLine(run.out))["summary"];
    EXPECT_EQ(summary["script"], "done");
    // Playing the tutorial to its end leads to "Menu", while tapping Skip in the test above leads
    // to "menu".
    EXPECT_EQ(summary["scenes"], nlohmann::json::array({"intro", "tutorial1", "Menu"}));
    EXPECT_EQ(summary["tutorial"]["eliminated"], 9);
    EXPECT_EQ(summary["tutorial"]["objective"], 4) << "the last objective was reached in turn";
    EXPECT_EQ(summary["tutorial"]["complete"], true);
    EXPECT_EQ(summary["log_errors"], 0) << run.err;
}

TEST(SceneOrderTest, ABadScriptStopsStartUpWithTheLineAndAStepThatFailsIsReported) {
    TempFolder tmp;
    const std::string bad = tmp / "bad.txt";
    std::ofstream(bad) << "wait 1\njump high\n";
    const ProcessResult refused = RunGame("--headless --scene menu --script " + bad);
    // Code 2 is a script refused at start-up; code 1, below, is a script that failed while
    // running.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("line 2"), std::string::npos) << refused.err;

    const std::string missing = tmp / "missing.txt";
    std::ofstream(missing) << "click NoSuchButton\n";
    const ProcessResult failed = RunGame("--headless --scene menu --seconds 30 --script " + missing + " --data-dir " + (tmp / "d"));
    EXPECT_EQ(failed.exitCode, 1) << "a failed step is a failed run";
    EXPECT_NE(failed.err.find("herofront: Script stopped at line 1"), std::string::npos) << failed.err;
    const auto summary = nlohmann::json::parse(LastLine(failed.out))["summary"];
    EXPECT_EQ(summary["script"], "line 1: no visible 'NoSuchButton' in scene 'menu'");
    EXPECT_EQ(summary["log_errors"], 1);
    EXPECT_LT(summary["seconds"].get<double>(), 1.0) << "the run ends with its script";

    // A step that waits in vain fails the same way.
    const std::string late = tmp / "late.txt";
    std::ofstream(late) << "scene reward 0.5\n";
    const ProcessResult timedOut = RunGame("--headless --scene menu --seconds 30 --script " + late + " --data-dir " + (tmp / "e"));
    EXPECT_EQ(timedOut.exitCode, 1);
    EXPECT_EQ(nlohmann::json::parse(LastLine(timedOut.out))["summary"]["script"], "line 1: scene 'reward' did not come");
}

}  // namespace
}  // namespace hf::testing
