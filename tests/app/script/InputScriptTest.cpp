// Reading front-end scripts.
#include "app/script/InputScript.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {
namespace {

// The script has ten lines: a comment, a blank line and eight steps. It checks both that the first
// two yield no step and that they still count when lines are numbered.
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
    // The wait is the first step but stands on the third line of the text, and messages need the
    // line in the file.
    EXPECT_EQ(wait.line, 3);
    EXPECT_EQ((*steps)[1].text, "menu");
    EXPECT_FLOAT_EQ((*steps)[1].seconds, 30.0f);
    // "visible Menu" gives no time, so the default timeout fills the seconds that "scene menu 30"
    // set itself.
    EXPECT_FLOAT_EQ((*steps)[2].seconds, InputScript::kDefaultSceneTimeout);
    EXPECT_EQ((*steps)[3].text, "Mode 0") << "names may hold spaces";
    EXPECT_EQ((*steps)[4].text, "Jo Ann");
    EXPECT_EQ((*steps)[5].kind, K::Key);
    EXPECT_EQ((*steps)[7].kind, K::Quit);
}

TEST(InputScriptTest, FingerStepsNameTheFingerTheObjectAndTheMovement) {
    std::string error;
    const auto steps = InputScript::Parse("finger 1 down Joystick\nfinger 2 down LookPad -200 50\n"
                                          "finger 2 drag 120 -30 0.5\nfinger 1 drag 0 90\nfinger 2 up\n",
                                          error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 5u);
    using F = ScriptStep::Finger;
    for (const ScriptStep& s : *steps) EXPECT_EQ(s.kind, ScriptStep::Kind::Finger);
    EXPECT_EQ((*steps)[0].finger, 1);
    EXPECT_EQ((*steps)[0].action, F::Down);
    EXPECT_EQ((*steps)[0].text, "Joystick");
    // A press without numbers lands with no offset from the named object; the next step gives both
    // coordinates.
    EXPECT_EQ((*steps)[0].offset, Vector2(0.0f));
    EXPECT_EQ((*steps)[1].offset, Vector2(-200.0f, 50.0f));
    EXPECT_EQ((*steps)[2].action, F::Drag);
    EXPECT_EQ((*steps)[2].offset, Vector2(120.0f, -30.0f));
    EXPECT_FLOAT_EQ((*steps)[2].seconds, 0.5f);
    EXPECT_FLOAT_EQ((*steps)[3].seconds, 0.0f) << "one frame by default";
    EXPECT_EQ((*steps)[4].action, F::Up);
    EXPECT_EQ((*steps)[4].finger, 2);
}

TEST(InputScriptTest, ABadLineIsRefusedWithItsNumber) {
    // Each entry breaks one rule: a missing or negative value, an unknown word or key, a finger
    // number of 0 or 10, a lone coordinate, or words left over at the end.
    for (const char* bad : {"wait\n", "wait -1\n", "jump\n", "key Hyper\n", "click\n", "scene\n", "hold Hyper\n", "release\n",
                            "finger\n", "finger 0 down Fire\n", "finger 10 up\n", "finger 1 press Fire\n", "finger 1 down\n",
                            "finger 1 down Fire 20\n", "finger 1 drag 5\n", "finger 1 drag 5 5 -1\n", "finger 1 up now\n"}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(std::string("wait 1\n") + bad, error));
        // Searching backwards from position 0 matches only at the very start of the message.
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
    }
}

class InputScriptRunTest : public GameSceneFixture {};

// The frame counts bracket the first wait: Tab must still be down after 23 frames and up after 43,
// and the second wait must be over by frame 83.
TEST_F(InputScriptRunTest, AHeldKeyStaysDownOverTheStepsThatFollowUntilItsRelease) {
    std::string error;
    auto steps = InputScript::Parse("hold Tab\nwait 0.5\nrelease Tab\nwait 0.5\n", error);
    ASSERT_TRUE(steps) << error;
    LoadEmpty();
    // The steps are moved into the service, so the local list must not be read after this. The
    // reference is to the engine's own instance, which advances as frames are stepped.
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
