// The touch match script kept with the tests, played by a headless touch run.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/storage/TempFolder.h"
#include "support/RunProcess.h"

namespace hf::testing {
namespace {

// Three fingers at once (stick, look drag, FIRE), then jump, crouch, gun change, the ultimate and
// the bag by their buttons: the match plays on to its result and both skills were used.
TEST(TouchMatchScriptTest, AMatchPlayedByFingersAloneReachesItsResult) {
    TempFolder tmp;
    const std::string script =
        (std::filesystem::path(HEROFRONT_CONTENT_DIR).parent_path() / "tests/app/script/touch-match.txt").string();
    const ProcessResult run =
        RunGame("--headless --touch --scene deathmatch --seed 5 --seconds 400 --script " + script + " --data-dir " + (tmp / "data"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto summary = nlohmann::json::parse(LastLine(run.out))["summary"];
    EXPECT_EQ(summary["script"], "done");
    EXPECT_EQ(summary["scenes"], nlohmann::json::array({"deathmatch"}));
    EXPECT_TRUE(summary["result"] == "win" || summary["result"] == "lose") << summary["result"];
    EXPECT_GT(summary["result_time"].get<double>(), 0.0);
    EXPECT_EQ(summary["ultis_used"], 1) << "the ultimate's button";
    EXPECT_EQ(summary["skills_used"], 1) << "the bag's button";
    EXPECT_EQ(summary["log_errors"], 0) << run.err;
}

}  // namespace
}  // namespace hf::testing
