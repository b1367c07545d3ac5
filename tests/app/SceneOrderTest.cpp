#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

namespace hf::testing {
namespace {

TEST(SceneOrderTest, WithoutAnIntroARunStartsInTheTeamDeathmatchAndTheEndScenesAreThere) {
    const ProcessResult list = RunGame("--list-scenes");
    ASSERT_EQ(list.exitCode, 0);
    for (const char* name : {"tdm\n", "demolition\n", "deathmatch\n", "train\n", "zone\n", "reward\n", "menu\n", "Menu\n",
                             "lobby_demo\n"}) {
        EXPECT_NE(list.out.find(name), std::string::npos) << name;
    }
    ASSERT_EQ(list.out.find("intro\n"), std::string::npos) << "update this test once the intro exists";
    const ProcessResult run = RunGame("--headless --frames 3");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(LastLine(run.out))["summary"]["start_scene"], "tdm");
}

}  // namespace
}  // namespace hf::testing
