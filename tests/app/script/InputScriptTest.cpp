// Reading front-end scripts.
#include "app/script/InputScript.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {
namespace {

TEST(InputScriptTest, StepsAreReadOneALineSkippingBlankLinesAndComments) {
    std::string error;
    const auto steps = InputScript::Parse("# start\n\nwait 1.5\nscene menu 30\nvisible Menu\nclick Mode 0\n"
                                          "type Jo Ann\nkey Return\nscreenshot /tmp/a.png\nquit\n",
                                          error);
    ASSERT_TRUE(steps) << error;
    using K = ScriptStep::Kind;
    ASSERT_EQ(steps->size(), 8u);
    const ScriptStep& wait = (*steps)[0];
    EXPECT_EQ(wait.kind, K::Wait);
    EXPECT_FLOAT_EQ(wait.seconds, 1.5f);
    EXPECT_EQ(wait.line, 3);
    EXPECT_EQ((*steps)[1].text, "menu");
    EXPECT_FLOAT_EQ((*steps)[1].seconds, 30.0f);
    EXPECT_FLOAT_EQ((*steps)[2].seconds, InputScript::kDefaultSceneTimeout);
    EXPECT_EQ((*steps)[3].text, "Mode 0") << "names may hold spaces";
    EXPECT_EQ((*steps)[4].text, "Jo Ann");
    EXPECT_EQ((*steps)[5].kind, K::Key);
    EXPECT_EQ((*steps)[7].kind, K::Quit);
}

TEST(InputScriptTest, ABadLineIsRefusedWithItsNumber) {
    for (const char* bad : {"wait\n", "wait -1\n", "jump\n", "key Hyper\n", "click\n", "scene\n", "hold Hyper\n", "release\n"}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(std::string("wait 1\n") + bad, error));
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
    }
}

class InputScriptRunTest : public GameSceneFixture {};

TEST_F(InputScriptRunTest, AHeldKeyStaysDownOverTheStepsThatFollowUntilItsRelease) {
    std::string error;
    auto steps = InputScript::Parse("hold Tab\nwait 0.5\nrelease Tab\nwait 0.5\n", error);
    ASSERT_TRUE(steps) << error;
    LoadEmpty();
    InputScript& script = engine().AddService<InputScript>(std::move(*steps));
    Step(3);
    EXPECT_TRUE(Input::GetKey(KeyCode::Tab));
    Step(20);
    EXPECT_TRUE(Input::GetKey(KeyCode::Tab)) << "still down during the wait";
    Step(20);
    EXPECT_FALSE(Input::GetKey(KeyCode::Tab)) << "released";
    Step(40);
    EXPECT_TRUE(script.finished());
}

}  // namespace
}  // namespace hf::testing
