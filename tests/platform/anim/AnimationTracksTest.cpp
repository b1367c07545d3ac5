/*
 * Checks what the tracks of a state do to the objects below an animator: tweens with their
 * easings, show and hide keys, fades, events and weighted bone poses. Each test builds a
 * controller, loads a small object tree, then steps frames of 1/60 s or calls Advance and compares
 * the result with a value worked out by hand. Changes made inside the Load callback or straight
 * after it come before the first animated frame, which is how the tests set starting positions,
 * rest poses and event bindings.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace hf::testing {
namespace {

class AnimationTracksTest : public AnimFixture {};

struct EasingCase {
    const char* name;
    Easing easing;
    float atQuarter;  // the tween's value a quarter of the way through, from 0 to 10
};

class TweenEasingTest : public AnimationTracksTest, public ::testing::WithParamInterface<EasingCase> {};

// Samples the tween before its start, inside it and after its end. The steps add up: 15, 45 and
// 105 frames are 0.25, 0.75 and 1.75 s, the last one past the tween but still inside the 2 s
// state.
TEST_P(TweenEasingTest, TweenFollowsItsEasingAndHoldsItsEnds) {
    const EasingCase& c = GetParam();
    // The tween runs from 0.5 s to 1.5 s of a 2 s state.
    auto controller = AnimatorController::Builder()
                          .State("move", 2.0f)
                          .Move("Box", Vec3::zero, Vector3(10, 0, 0), 0.5f, 1.5f, c.easing)
                          .Build();
    Animator* a = nullptr;
    Load([&](Scene& s) { a = &Animated(s, controller, {"Box"}); });
    Transform& box = Child(*a, "Box");
    // A position the tween never gives, so reading 0 afterwards proves that the track writes its
    // start value even before its time begins.
    box.SetLocalPosition(Vector3(-3, 0, 0));
    Step(15);  // 0.25 s: before the tween, it holds its start
    EXPECT_NEAR(box.localPosition().x, 0.0f, 1e-4f);
    Step(30);  // 0.75 s: a quarter of the way
    EXPECT_NEAR(box.localPosition().x, c.atQuarter, 2e-3f);
    Step(60);  // past the end
    EXPECT_NEAR(box.localPosition().x, 10.0f, 1e-4f);
}

// Expected values are ten times the curve at t = 0.25. EaseIn is t * t = 0.0625, EaseOut is 1 -
// 0.75 * 0.75 = 0.4375, EaseInOut is 2 * t * t = 0.125 in its first half, and SmoothStep is 3t^2 -
// 2t^3 = 0.1875 - 0.03125 = 0.15625.
INSTANTIATE_TEST_SUITE_P(Easings, TweenEasingTest,
                         ::testing::Values(EasingCase{"Linear", Easing::Linear, 2.5f},
                                           EasingCase{"EaseIn", Easing::EaseIn, 0.625f},
                                           EasingCase{"EaseOut", Easing::EaseOut, 4.375f},
                                           EasingCase{"EaseInOut", Easing::EaseInOut, 1.25f},
                                           EasingCase{"SmoothStep", Easing::SmoothStep, 1.5625f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationTracksTest, EasingsMeetAtTheirEndsAndMirrorInAndOut) {
    for (Easing e : {Easing::Linear, Easing::EaseIn, Easing::EaseOut, Easing::EaseInOut, Easing::SmoothStep}) {
        EXPECT_FLOAT_EQ(EvaluateEasing(e, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(EvaluateEasing(e, 1.0f), 1.0f);
        EXPECT_FLOAT_EQ(EvaluateEasing(e, 2.0f), 1.0f);  // clamped
        EXPECT_FLOAT_EQ(EvaluateEasing(e, -1.0f), 0.0f);
    }
    // EaseOut is EaseIn turned around both axes: 0.3 * 0.3 = 0.09, and 1 - 0.91 gives the same.
    EXPECT_NEAR(EvaluateEasing(Easing::EaseIn, 0.3f), 1.0f - EvaluateEasing(Easing::EaseOut, 0.7f), 1e-6f);
    EXPECT_NEAR(EvaluateEasing(Easing::EaseInOut, 0.5f), 0.5f, 1e-6f);
}

// MoveTo has no start value of its own and begins from where the object stands. The wheel must
// turn by Euler angles: as rotations 0 and 360 degrees are the same, so blending those would not
// move it at all.
TEST_F(AnimationTracksTest, ScaleAndRotationTweensAndTweensFromTheCurrentValue) {
    auto controller = AnimatorController::Builder()
                          .State("pop", 1.0f)
                          .Scale("Badge", Vec3::one, Vector3(3, 3, 3), 0.0f, 0.5f)
                          .Rotate("Wheel", Vec3::zero, Vector3(0, 360, 0), 0.0f, 1.0f)
                          .MoveTo("Camera", Vector3(0, 0, 10), 0.0f, 0.5f)
                          .Build();
    Animator* a = nullptr;
    Load([&](Scene& s) {
        a = &Animated(s, controller, {"Badge", "Wheel", "Camera"});
        // Set before the first frame so that MoveTo picks it up as its start; halfway to (0, 0,
        // 10) is then (0, 2, 5).
        Child(*a, "Camera").SetLocalPosition(Vector3(0, 4, 0));
    });
    Step(15);  // 0.25 s
    EXPECT_NEAR(Child(*a, "Badge").localScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(Child(*a, "Wheel").localEulerAngles().y, 90.0f, 1e-2f);
    const Vector3 cam = Child(*a, "Camera").localPosition();
    EXPECT_NEAR(cam.y, 2.0f, 1e-3f);  // halfway from where it stood
    EXPECT_NEAR(cam.z, 5.0f, 1e-3f);
    Step(30);  // 0.75 s: the wheel is three quarters round, the long way
    EXPECT_NEAR(Child(*a, "Wheel").localEulerAngles().y, 270.0f, 1e-2f);
}

TEST_F(AnimationTracksTest, ShowAndHideKeysSwitchObjectsAtTheirTimes) {
    auto controller = AnimatorController::Builder()
                          .State("blink", 1.0f)
                          .Hide("Marker", 0.0f)
                          .Show("Marker", 0.5f)
                          .Show("Banner", 0.0f)
                          .Build();
    Animator* a = nullptr;
    Load([&](Scene& s) {
        a = &Animated(s, controller, {"Marker", "Banner"});
        // An inactive object must still be found by its path, or a Show key could never bring it
        // back.
        Child(*a, "Banner").gameObject().SetActive(false);
    });
    Step();
    EXPECT_FALSE(Child(*a, "Marker").gameObject().activeSelf());
    EXPECT_TRUE(Child(*a, "Banner").gameObject().activeSelf());  // found while hidden, shown
    // The checks sit on either side of 0.5 s, at frames 29 and 31. Frame 30 falls on the key time
    // itself, where rounding could decide the result.
    Step(28);  // 0.483 s
    EXPECT_FALSE(Child(*a, "Marker").gameObject().activeSelf());
    Step(2);  // 0.517 s
    EXPECT_TRUE(Child(*a, "Marker").gameObject().activeSelf());
}

// The broken track comes first in the state, so this also shows that a failed lookup does not stop
// the tracks after it. Thirty frames pass with one warning, not one per frame.
TEST_F(AnimationTracksTest, MissingPathIsReportedOnceAndTheOtherTracksStillRun) {
    auto controller = AnimatorController::Builder()
                          .State("s", 1.0f)
                          .Hide("Gone/Deep", 0.0f)
                          .Move("Box", Vec3::zero, Vector3(1, 0, 0), 0.0f, 1.0f)
                          .Build();
    Animator* a = nullptr;
    Load([&](Scene& s) { a = &Animated(s, controller, {"Box"}, "rig"); });
    // Capturing starts before the first step, since the path is reported while the animation runs.
    LogCapture log;
    Step(30);
    EXPECT_EQ(log.Count("Animator on 'rig': no object at path 'Gone/Deep'", LogLevel::Warning), 1);
    EXPECT_NEAR(Child(*a, "Box").localPosition().x, 0.5f, 1e-3f);
}

// Three targets cover the three outcomes: Panel fades through its CanvasGroup, Icon has only a
// graphic and fades the alpha of its colour, and Bare has neither and is reported once.
TEST_F(AnimationTracksTest, FadeDrivesTheCanvasGroupOrElseTheGraphicColour) {
    auto controller = AnimatorController::Builder()
                          .State("revive", 0.5f)
                          .Fade("Panel", 0.0f, 1.0f, 0.0f, 0.5f)
                          .Fade("Icon", 1.0f, 0.0f, 0.0f, 0.5f)
                          .Fade("Bare", 1.0f, 0.0f, 0.0f, 0.5f)
                          .Build();
    Animator* a = nullptr;
    CanvasGroup* group = nullptr;
    Image* icon = nullptr;
    Load([&](Scene& s) {
        a = &Animated(s, controller, {"Panel", "Icon", "Bare"}, "hud");
        group = &Child(*a, "Panel").gameObject().AddComponent<CanvasGroup>();
        icon = &Child(*a, "Icon").gameObject().AddComponent<Image>();
    });
    LogCapture log;
    Step(15);  // 0.25 s
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
    EXPECT_NEAR(icon->color.a, 0.5f, 1e-3f);
    // Fading touches the alpha only; the other colour channels keep their values.
    EXPECT_FLOAT_EQ(icon->color.r, 1.0f);
    // Now 0.75 s, past the end of a 0.5 s state that does not loop, so both fades must hold their
    // end values.
    Step(30);
    EXPECT_NEAR(group->alpha, 1.0f, 1e-5f);
    EXPECT_NEAR(icon->color.a, 0.0f, 1e-5f);
    EXPECT_EQ(log.Count("Animator on 'hud': 'Bare' has no CanvasGroup or Graphic to fade"), 1);
}

// The events are added out of time order on purpose of the check: the later one comes first in the
// builder, and both must still fire at their own times.
TEST_F(AnimationTracksTest, EventsFireOncePerLoopOnTheFrameTheirTimeIsReached) {
    auto controller = AnimatorController::Builder()
                          .State("walk", 0.5f).Loop()
                          .Event(0.21f, "Step")
                          .Event(0.0f, "Begin")
                          .Build();
    Animator* a = nullptr;
    Load([&](Scene& s) { a = &Animated(s, controller); });
    std::vector<long long> steps;
    int begins = 0;
    // Bound before the first step; otherwise the event at time 0 would find no handler on entering
    // the state.
    a->BindEvent("Step", [&] { steps.push_back(Time::frameCount()); });
    a->BindEvent("Begin", [&] { ++begins; });
    // 50 frames are 0.83 s, one full loop and part of the second, so neither event can come round
    // a third time.
    Step(50);
    // State time after frame n is n/60: 0.21 is passed on frame 13, 0.71 on frame 43.
    EXPECT_EQ(steps, (std::vector<long long>{13, 43}));
    EXPECT_EQ(begins, 2);  // on entering, then when the loop comes round at 0.5 s
}

// The handler calls Play while the animator is still handing out events, so the state changes
// underneath it. The animator must survive that, end up in "idle" and not fire the old state's
// event again. "ActivateBag" has no handler and only leaves a message.
TEST_F(AnimationTracksTest, EventCanCallBackIntoTheAnimatorAndUnboundEventsAreReported) {
    auto controller = AnimatorController::Builder()
                          .State("throw", 1.0f)
                          .Event(0.1f, "ActivateBag")
                          .Event(0.3f, "ThrowBag")
                          .State("idle", 1.0f).Loop()
                          .Build();
    Animator* a = nullptr;
    Load([&](Scene& s) { a = &Animated(s, controller, {}, "hero"); });
    Journal calls;
    a->BindEvent("ThrowBag", [&] {
        calls.push_back("ThrowBag");
        a->Play("idle");
    });
    LogCapture log;
    Step(30);
    EXPECT_EQ(calls, Journal{"ThrowBag"});
    EXPECT_EQ(a->currentStateName(), "idle");
    EXPECT_EQ(log.Count("Animator on 'hero': nothing bound to animation event 'ActivateBag'"), 1);
}

struct PoseCase {
    const char* name;
    float weight;
};

class PoseWeightTest : public AnimationTracksTest, public ::testing::WithParamInterface<PoseCase> {};

// The pose is found in two blends: first between keys by time, then from the rest pose towards
// that result by the weight. At 0.25 s with weight 0.5 the body is therefore a quarter of the way
// from rest to the key pose.
TEST_P(PoseWeightTest, DeathPoseBlendsFromRestByItsWeight) {
    const float w = GetParam().weight;
    auto controller = AnimatorController::Builder()
                          .State("dead", 1.0f)
                          .Pose(0.0f, {})
                          .Pose(0.5f, {{"Body", {-90, 0, 0}}, {"Body/Head", {0, 0, 40}}})
                          .PoseWeight(w)
                          .Build();
    Animator* a = nullptr;
    Load([&](Scene& s) {
        a = &Animated(s, controller, {"Body"});
        // Animated creates direct children only, so the nested bone is added by hand for the path
        // "Body/Head".
        s.CreateGameObject("Head", &Child(*a, "Body"));
        Child(*a, "Body").SetLocalEulerAngles(Vector3(0, 20, 0));  // its rest pose
    });
    // The rest rotation has to be read before the first step, because the pose then overwrites it
    // on the same transform.
    const Quaternion rest = Child(*a, "Body").localRotation();
    Step(15);  // 0.25 s: halfway to the key pose
    const Quaternion halfway = Quat::Slerp(rest, Quat::Euler(-90, 0, 0), 0.5f);
    EXPECT_NEAR(Quat::Angle(Child(*a, "Body").localRotation(), Quat::Slerp(rest, halfway, w)), 0.0f, 0.05f);
    Step(30);  // held at the last key
    const Quaternion body = Child(*a, "Body").localRotation();
    EXPECT_NEAR(Quat::Angle(body, Quat::Slerp(rest, Quat::Euler(-90, 0, 0), w)), 0.0f, 0.05f);
    // Blending along one arc makes the angle from rest grow in proportion to the weight: none at
    // 0, half at 0.5.
    EXPECT_NEAR(Quat::Angle(body, rest), Quat::Angle(rest, Quat::Euler(-90, 0, 0)) * w, 0.05f);
    EXPECT_NEAR(Child(*a, "Body/Head").localEulerAngles().z, 40.0f * w, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Weights, PoseWeightTest,
                         ::testing::Values(PoseCase{"Off", 0.0f}, PoseCase{"Half", 0.5f}, PoseCase{"Full", 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The key at 1.0 repeats the one at 0.0, so the legs do not jump when the loop comes round.
// Advance moves the animator by exact times without running frames.
TEST_F(AnimationTracksTest, WalkPoseSwingsTheLegsBackAndForthEachLoop) {
    auto controller = AnimatorController::Builder()
                          .State("run", 1.0f).Loop()
                          .Pose(0.0f, {{"LegL", {30, 0, 0}}, {"LegR", {-30, 0, 0}}})
                          .Pose(0.5f, {{"LegL", {-30, 0, 0}}, {"LegR", {30, 0, 0}}})
                          .Pose(1.0f, {{"LegL", {30, 0, 0}}, {"LegR", {-30, 0, 0}}})
                          .Build();
    Animator* a = nullptr;
    Load([&](Scene& s) { a = &Animated(s, controller, {"LegL", "LegR"}); });
    // Euler angles may be read back as 330 instead of -30; DeltaAngle brings them into the signed
    // range the checks use.
    auto pitch = [&](const char* leg) { return Mathf::DeltaAngle(0.0f, Child(*a, leg).localEulerAngles().x); };
    a->Advance(0.5f);
    EXPECT_NEAR(pitch("LegL"), -30.0f, 0.05f);
    EXPECT_NEAR(pitch("LegR"), 30.0f, 0.05f);
    a->Advance(0.25f);  // 0.75: halfway back
    EXPECT_NEAR(pitch("LegL"), 0.0f, 0.05f);
    a->Advance(0.5f);  // 1.25 = 0.25 of the second loop
    EXPECT_NEAR(pitch("LegL"), 0.0f, 0.05f);
    a->Advance(0.25f);  // 1.5
    EXPECT_NEAR(pitch("LegL"), -30.0f, 0.05f);
}

// The two states pose different bones: "run" only LegL, "dead" only Body. A bone that the new
// state leaves out must go back to its rest rotation and not stay where the old state put it, both
// when entering directly and when fading back.
TEST_F(AnimationTracksTest, BoneLeftOutOfTheNextStatesPoseReturnsToRest) {
    auto controller = AnimatorController::Builder()
                          .State("run", 1.0f).Loop().Pose(0.0f, {{"LegL", {30, 0, 0}}})
                          .State("dead", 0.5f).Pose(0.0f, {}).Pose(0.5f, {{"Body", {-90, 0, 0}}})
                          .AnyState("dead").OnBool("dead", true)
                          .Transition("dead", "run").OnBool("dead", false).Duration(0.5f)
                          .Build();
    Animator* a = nullptr;
    Load([&](Scene& s) {
        a = &Animated(s, controller, {"Body", "LegL"});
        Child(*a, "Body").SetLocalEulerAngles(Vector3(0, 10, 0));
    });
    const Quaternion rest = Child(*a, "Body").localRotation();
    const float lying = Quat::Angle(rest, Quat::Euler(-90, 0, 0));
    a->SetBool("dead", true);
    // 40 frames are longer than the 0.5 s state, so the last key is reached. This also needs the
    // any-state transition to leave "dead" running while its bool stays true; restarting it every
    // frame would hold the body at rest.
    Step(40);
    EXPECT_NEAR(Quat::Angle(Child(*a, "Body").localRotation(), rest), lying, 0.05f);
    EXPECT_NEAR(Quat::Angle(Child(*a, "LegL").localRotation(), Quat::identity), 0.0f, 0.05f);
    a->SetBool("dead", false);
    // One frame takes the transition and fifteen make up the 0.25 s. The fade turns the body by
    // about 3 degrees per frame, so the 0.5 degree tolerance still notices a single frame too many
    // or too few.
    Step(16);  // a quarter second into the half-second fade back
    EXPECT_NEAR(Quat::Angle(Child(*a, "Body").localRotation(), rest), lying * 0.5f, 0.5f);
    // The fade is over by now, so Body rests again and LegL is back in the pose of "run".
    Step(30);
    EXPECT_NEAR(Quat::Angle(Child(*a, "Body").localRotation(), rest), 0.0f, 0.05f);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, Child(*a, "LegL").localEulerAngles().x), 30.0f, 0.05f);
}

}  // namespace
}  // namespace hf::testing
