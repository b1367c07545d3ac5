/*
 * Parses animator controllers written as JSON and checks what comes back for good and bad input. A
 * well-formed text is first inspected as data (states, transitions, parameters) and then run on a
 * scene object, so that the parsed timings and easings show up in real component values. Malformed
 * texts need no scene: each must give a null controller and an error string that starts with the
 * file name passed in and, for a bad field, gives the path to it.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/anim/AnimatorControllerFile.h"
#include "platform/ui/CanvasGroup.h"

namespace hf::testing {
namespace {

class AnimatorControllerFileTest : public AnimFixture {};

// "lives" is missing from the parameter list on purpose of the checks below: the condition that
// tests it is what declares it. The any-state transition needs both of its conditions, so the
// default speed of 2.5, which is not below 1, keeps the machine out of "dead" whatever "lives"
// holds.
constexpr const char* kHud = R"({
  "parameters": [{"name": "revive", "type": "bool"}, {"name": "speed", "type": "float", "default": 2.5}],
  "default": "idle",
  "states": [
    {"name": "idle", "length": 1, "loop": true, "hide": [{"path": "Revive"}]},
    {"name": "revive", "length": 0.5,
     "show": [{"path": "Revive"}],
     "tweens": [{"path": "Revive", "channel": "alpha", "from": 0, "to": 1, "end": 0.5, "easing": "easeOut"},
                {"path": "Revive", "channel": "scale", "from": [2, 2, 2], "to": [1, 1, 1], "end": 0.5}],
     "events": [{"time": 0.1, "name": "Shown"}]},
    {"name": "dead", "length": 1, "poses": [{"time": 0, "bones": {}}, {"time": 1, "bones": {"Body": [-90, 0, 0]}}],
     "poseWeight": 0.5}
  ],
  "transitions": [
    {"from": "idle", "to": "revive", "when": [{"bool": "revive", "is": true}]},
    {"from": "revive", "to": "idle", "when": [{"bool": "revive", "is": false}], "duration": 0.2},
    {"from": "*", "to": "dead", "when": [{"int": "lives", "equals": 0}, {"float": "speed", "below": 1}]}
  ]
})";

TEST_F(AnimatorControllerFileTest, FileBuildsTheSameMachineAsTheBuilder) {
    std::string error;
    auto controller = AnimatorControllerFile::Parse(kHud, "hud.json", error);
    // Stops here on a null controller, since the lines below dereference it.
    ASSERT_TRUE(controller) << error;
    EXPECT_EQ(controller->states().size(), 3u);
    EXPECT_EQ(controller->transitions().size(), 3u);
    // The file lists this transition last, so the parser or builder has moved it ahead of the two
    // that start from a named state.
    EXPECT_EQ(controller->transitions().front().from, -1);  // any-state first
    EXPECT_FLOAT_EQ(controller->FindParameter("speed")->floatValue, 2.5f);
    EXPECT_EQ(controller->FindParameter("lives")->type, AnimatorParameterType::Int);

    Animator* a = nullptr;
    CanvasGroup* group = nullptr;
    Load([&](Scene& s) {
        a = &Animated(s, controller, {"Revive"});
        group = &Child(*a, "Revive").gameObject().AddComponent<CanvasGroup>();
    });
    int shown = 0;
    a->BindEvent("Shown", [&] { ++shown; });
    Step();
    // The first frame already applies the "hide" of idle, the default state.
    EXPECT_FALSE(Child(*a, "Revive").gameObject().activeSelf());
    a->SetBool("revive", true);
    // The first of the 16 frames takes the transition and leaves the new state at time 0; the
    // other 15 advance it by 15/60 s.
    Step(16);  // 0.25 s into the fade
    EXPECT_TRUE(Child(*a, "Revive").gameObject().activeSelf());
    // Half of the 0.5 s tween has passed, and 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_NEAR(group->alpha, 0.75f, 1e-3f);  // ease-out at half time
    // This tween names no easing and runs linearly: halfway from 2 to 1 is 1.5.
    EXPECT_NEAR(Child(*a, "Revive").localScale().x, 1.5f, 1e-3f);
    EXPECT_EQ(shown, 1);
}

struct BadFile {
    const char* name;
    const char* text;
    const char* error;
};

// Adds the parameter to the existing fixture through a class of its own, because googletest wants
// all tests of one suite to share one fixture class.
class BadControllerFileTest : public AnimatorControllerFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadControllerFileTest, MalformedFileNamesTheFieldAndGivesNothing) {
    std::string error;
    EXPECT_EQ(AnimatorControllerFile::Parse(GetParam().text, "anim.json", error), nullptr);
    EXPECT_EQ(error, GetParam().error);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, BadControllerFileTest,
    ::testing::Values(
        BadFile{"NoStates", R"({"states": []})", "anim.json: states must be a non-empty list"},
        BadFile{"LengthNotANumber", R"({"states": [{"name": "a", "length": "1"}]})",
                "anim.json: states[0].length must be a number"},
        BadFile{"UnknownEasing",
                R"({"states": [{"name": "a", "length": 1,
                    "tweens": [{"channel": "position", "to": [0, 0, 0], "end": 1, "easing": "bounce"}]}]})",
                "anim.json: states[0].tweens[0].easing must be one of linear, easeIn, easeOut, easeInOut, smoothStep"},
        BadFile{"ShortVector",
                R"({"states": [{"name": "a", "length": 1, "tweens": [{"channel": "scale", "to": [1, 1], "end": 1}]}]})",
                "anim.json: states[0].tweens[0].to must be a list of 3 numbers"},
        BadFile{"TransitionToNowhere",
                R"({"states": [{"name": "a", "length": 1}], "transitions": [{"from": "a", "to": "b"}]})",
                "anim.json: transitions[0].to names no state: b"},
        BadFile{"ConditionWithoutParameter",
                R"({"states": [{"name": "a", "length": 1}], "transitions": [{"from": "*", "to": "a", "when": [{"is": true}]}]})",
                "anim.json: transitions[0].when[0] must test a \"bool\", \"trigger\", \"float\" or \"int\""},
        BadFile{"BadDefault", R"({"states": [{"name": "a", "length": 1}], "default": "z"})",
                "anim.json: default names no state: z"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorControllerFileTest, UnreadableOrCorruptFileIsReportedWithItsName) {
    std::string error;
    EXPECT_EQ(AnimatorControllerFile::Load("/nonexistent/anim.json", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/anim.json"), std::string::npos) << error;
    EXPECT_EQ(AnimatorControllerFile::Parse("{\"states\": [", "cut.json", error), nullptr);
    // rfind with position 0 matches only at the start, so the name must be a prefix; the parser's
    // own wording after it is left open.
    EXPECT_EQ(error.rfind("cut.json: ", 0), 0u) << error;
}

}  // namespace
}  // namespace hf::testing
