/*
 * Builds small state machines in code, attaches each to a scene object and steps it frame by frame
 * to pin down when states change and what time they show. Parameters set between frames are acted
 * on by the next Step, while Play switches state at once. A transition taken during a frame leaves
 * the new state at time 0, so many expectations count one frame for the switch and the rest for
 * playing. Misuse is checked through captured log lines, and the machine must carry on unchanged.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"

namespace hf::testing {
namespace {

class AnimatorTest : public AnimFixture {};

TEST_F(AnimatorTest, BoolParameterMovesToTheStateItGuardsAndBack) {
    // Loop, OnBool and the like apply to the State or Transition named just before them. The first
    // state is the one the animator starts in, and OnBool also declares its parameter, so no
    // separate Bool("start") is needed.
    auto controller = AnimatorController::Builder()
                          .State("idle", 1.0f).Loop()
                          .State("start", 1.0f).Loop()
                          .Transition("idle", "start").OnBool("start", true)
                          .Transition("start", "idle").OnBool("start", false)
                          .Build();
    Animator* a = nullptr;
    Load([&](Scene& s) { a = &Animated(s, controller); });
    Step(3);
    EXPECT_EQ(a->currentStateName(), "idle");
    a->SetBool("start", true);
    Step();
    EXPECT_TRUE(a->IsInState("start"));
    EXPECT_TRUE(a->GetBool("start"));
    a->SetBool("start", false);
    Step();
    EXPECT_EQ(a->currentStateName(), "idle");
}

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndIsConsumed) {
    auto controller = AnimatorController::Builder()
                          .State("idle", 1.0f).Loop()
                          .State("Attack", 0.1f)
                          .Transition("idle", "Attack").OnTrigger("Attack")
                          .Transition("Attack", "idle").ExitTime(1.0f)
                          .Build();
    Animator* a = nullptr;
    Load([&](Scene& s) { a = &Animated(s, controller); });
    // The trigger stays set until a frame evaluates the transitions; taking the one it guards
    // clears it, which GetBool shows below.
    a->SetTrigger("Attack");
    Step();
    EXPECT_EQ(a->currentStateName(), "Attack");
    EXPECT_FALSE(a->GetBool("Attack"));
    // Six frames cover the 0.1 s; the remaining four leave room for the return to idle and for a
    // second firing, had the trigger survived.
    Step(10);  // 0.1 s of attack played: back to idle, and the trigger does not fire again
    EXPECT_EQ(a->currentStateName(), "idle");
    Step(30);
    EXPECT_EQ(a->currentStateName(), "idle");

    // Both calls come before any frame, so the transition never sees the trigger set.
    a->SetTrigger("Attack");
    a->ResetTrigger("Attack");
    Step();
    EXPECT_EQ(a->currentStateName(), "idle");
}

// Each case makes at most one of the three conditions true, so the expected state does not depend
// on the order in which the transitions were added.
struct ThresholdCase {
    const char* name;
    float speed;
    int weapon;
    const char* expected;
};

class AnimatorThresholdTest : public AnimatorTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(AnimatorThresholdTest, FloatAndIntConditionsPickTheState) {
    const ThresholdCase& c = GetParam();
    auto controller = AnimatorController::Builder()
                          .State("idle", 1.0f).Loop()
                          .State("run", 1.0f).Loop()
                          .State("crawl", 1.0f).Loop()
                          .State("pistol", 1.0f).Loop()
                          .Transition("idle", "pistol").OnInt("weapon", 2)
                          .Transition("idle", "run").OnFloatGreater("speed", 0.5f)
                          .Transition("idle", "crawl").OnFloatLess("speed", -0.5f)
                          .Build();
    Animator* a = nullptr;
    Load([&](Scene& s) { a = &Animated(s, controller); });
    a->SetFloat("speed", c.speed);
    a->SetInteger("weapon", c.weapon);
    Step();
    EXPECT_EQ(a->currentStateName(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorThresholdTest,
                         ::testing::Values(ThresholdCase{"below", 0.4f, 0, "idle"},
                                           ThresholdCase{"atThresholdIsNotAbove", 0.5f, 0, "idle"},
                                           ThresholdCase{"above", 0.6f, 0, "run"},
                                           ThresholdCase{"belowNegative", -0.6f, 0, "crawl"},
                                           ThresholdCase{"intEquals", 0.0f, 2, "pistol"},
                                           ThresholdCase{"intOther", 0.0f, 1, "idle"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, ExitTimeLeavesAfterTheStateHasPlayedOnce) {
    // 0.26 s of intro: at 60 frames a second the 16th frame is the first past it.
    auto controller = AnimatorController::Builder()
                          .State("intro", 0.26f)
                          .State("idle", 1.0f).Loop()
                          .Transition("intro", "idle")
                          .Build();
    Animator* a = nullptr;
    Load([&](Scene& s) { a = &Animated(s, controller); });
    Step(15);
    EXPECT_EQ(a->currentStateName(), "intro");
    // 15 frames are 0.25 s, about 0.96 of the 0.26 s length; the 16th brings it to about 0.267 s,
    // past the end.
    EXPECT_NEAR(a->normalizedTime(), 15.0f / 60.0f / 0.26f, 1e-4f);
    Step();
    EXPECT_EQ(a->currentStateName(), "idle");
}

TEST_F(AnimatorTest, AnyStateTransitionInterruptsAndDoesNotRestartItself) {
    auto controller = AnimatorController::Builder()
                          .State("run", 1.0f).Loop()
                          .State("dead", 2.0f)
                          .AnyState("dead").OnBool("dead", true)
                          .Build();
    Animator* a = nullptr;
    Load([&](Scene& s) { a = &Animated(s, controller); });
    Step(5);
    // The parameter stays true from here on, so the any-state condition holds in every later
    // frame, also while "dead" is already the current state.
    a->SetBool("dead", true);
    Step();
    EXPECT_EQ(a->currentStateName(), "dead");
    Step(30);
    EXPECT_EQ(a->currentStateName(), "dead");
    // One frame was spent on entering at time 0 and 30 on playing, giving 0.5 s. Re-entering each
    // frame would keep this near 0.
    EXPECT_NEAR(a->stateTime(), 30.0f / 60.0f, 1e-4f);  // not re-entered every frame
}

TEST_F(AnimatorTest, PlayJumpsToANamedStateAndRestartsIt) {
    auto controller = AnimatorController::Builder()
                          .State("base", 1.0f).Loop()
                          .State("effect", 1.0f)
                          .Build();
    Animator* a = nullptr;
    Load([&](Scene& s) { a = &Animated(s, controller); });
    a->Play("effect");
    // Play has already switched the state before this Step, so all 30 frames count and the time is
    // 30/60, with no frame lost to the switch.
    Step(30);
    EXPECT_EQ(a->currentStateName(), "effect");
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f);
    a->Play("effect");
    Step();
    // Without a restart this would be 31/60. The state is 1 s long, so its normalized time equals
    // seconds.
    EXPECT_NEAR(a->normalizedTime(), 1.0f / 60.0f, 1e-4f);
    // The second argument is a normalized start time. Both checks below read the result with no
    // Step in between.
    a->Play("base", 0.5f);
    EXPECT_EQ(a->currentStateName(), "base");
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-6f);
}

TEST_F(AnimatorTest, UnknownStateOrParameterWritesOneLineAndChangesNothing) {
    auto controller = AnimatorController::Builder().State("base", 1.0f).Loop().Bool("menu").Build();
    Animator* a = nullptr;
    Load([&](Scene& s) { a = &Animated(s, controller, {}, "hud"); });
    Step();
    // Capture starts after the first frame, so it covers only the misuse that follows.
    LogCapture log;
    a->Play("nope");
    // The repeated call is deliberate: the same mistake must be logged once, not once per call, as
    // the count of 1 below requires.
    a->Play("nope");
    a->SetBool("revive", true);
    // "menu" exists but was declared as a bool, so this is a type mismatch rather than an unknown
    // name, and it must not set the value to true.
    a->SetTrigger("menu");
    Step();
    EXPECT_EQ(a->currentStateName(), "base");
    EXPECT_EQ(log.Count("Animator on 'hud': no state named 'nope'", LogLevel::Error), 1);
    EXPECT_EQ(log.Count("Animator on 'hud': no parameter named 'revive'", LogLevel::Warning), 1);
    EXPECT_EQ(log.Count("Animator on 'hud': parameter 'menu' is not a trigger", LogLevel::Warning), 1);
    EXPECT_FALSE(a->GetBool("revive"));
    EXPECT_FALSE(a->GetBool("menu"));
}

TEST_F(AnimatorTest, AnimatorWithoutControllerSaysSoAndStaysStill) {
    Animator* a = nullptr;
    Load([&](Scene& s) { a = &s.CreateGameObject("cam").AddComponent<Animator>(); });
    LogCapture log;
    a->SetBool("start", true);
    a->Play("start");
    Step();
    // With no controller there is no current state, and the name reads as an empty string.
    EXPECT_EQ(a->currentStateName(), "");
    EXPECT_TRUE(log.Contains("Animator on 'cam' has no controller"));
}

TEST_F(AnimatorTest, BuilderReportsTransitionsToUnknownStatesAndKeepsTheRest) {
    LogCapture log;
    auto controller = AnimatorController::Builder()
                          .OnBool("orphan", true)
                          .State("a", 1.0f).Loop()
                          .State("b", 1.0f).Loop()
                          .Transition("a", "missing").OnBool("go", true)
                          .Transition("a", "b").OnBool("go", true)
                          .Build();
    EXPECT_TRUE(log.Contains("Animator controller: a condition before any Transition", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Animator controller: transition a -> missing names an unknown state", LogLevel::Error));
    // Only a -> b is left. Stepping the machine afterwards shows that the survivor still points at
    // the right states.
    ASSERT_EQ(controller->transitions().size(), 1u);
    Animator* a = nullptr;
    Load([&](Scene& s) { a = &Animated(s, controller); });
    a->SetBool("go", true);
    Step();
    EXPECT_EQ(a->currentStateName(), "b");
}

TEST_F(AnimatorTest, CrossFadeBlendsTheOutgoingStateIntoTheIncomingOne) {
    auto controller = AnimatorController::Builder()
                          .State("low", 1.0f).Loop().Move("", Vec3::zero, Vec3::zero, 0.0f, 1.0f)
                          .State("high", 1.0f).Loop().Move("", Vector3(10, 0, 0), Vector3(10, 0, 0), 0.0f, 1.0f)
                          .Transition("low", "high").OnBool("up", true).Duration(0.5f)
                          .Build();
    Animator* a = nullptr;
    Load([&](Scene& s) { a = &Animated(s, controller); });
    Step();
    a->SetBool("up", true);
    Step();  // transition taken: weight 0
    EXPECT_TRUE(a->isInTransition());
    EXPECT_NEAR(a->transform().localPosition().x, 0.0f, 1e-4f);
    Step(15);  // a quarter second into the half-second fade
    // 15 frames are 0.25 s of the 0.5 s fade, so the weight is 0.5 and x is 0 + 0.5 * 10 = 5.
    EXPECT_NEAR(a->transform().localPosition().x, 5.0f, 1e-3f);
    Step(15);
    EXPECT_FALSE(a->isInTransition());
    EXPECT_NEAR(a->transform().localPosition().x, 10.0f, 1e-4f);
}

TEST_F(AnimatorTest, SpeedScalesTheStateTime) {
    auto controller = AnimatorController::Builder().State("spin", 1.0f).Loop().Speed(2.0f).Build();
    Animator* a = nullptr;
    Load([&](Scene& s) { a = &Animated(s, controller); });
    a->speed = 0.5f;
    Step(30);
    // State speed and animator speed multiply: 30/60 s * 2 * 0.5 = 0.5 s.
    EXPECT_NEAR(a->stateTime(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace hf::testing
