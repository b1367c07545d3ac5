/*
 * Checks when the animation service moves animators: only while they are live, no longer once they
 * are destroyed, by scaled time, and between Update and LateUpdate of a frame. Most tests run one
 * sliding box for a known number of frames at 60 per second and compare its position or the state
 * time with the expected value.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"

namespace hf::testing {
namespace {

class AnimationServiceTest : public AnimFixture {
protected:
    // Slides "Box" from x = 0 to 10 over one second.
    std::shared_ptr<const AnimatorController> Slide() {
        // The slide is linear at ten units per second, so the box's x is ten times the state time:
        // 15 frames are 0.25 s and x = 2.5.
        return AnimatorController::Builder()
            .State("slide", 1.0f)
            .Move("Box", Vec3::zero, Vector3(10, 0, 0), 0.0f, 1.0f)
            .Build();
    }
};

// The ways an animator can stop being live: its own object is off, an ancestor is off, or only the
// component is disabled. They must behave alike.
enum class Pause { DeactivateObject, DeactivateParent, DisableAnimator };

class PausedAnimatorTest : public AnimationServiceTest, public ::testing::WithParamInterface<Pause> {};

TEST_P(PausedAnimatorTest, AnimatorThatIsNotLiveKeepsItsTimeAndResumesFromIt) {
    Animator* a = nullptr;
    GameObject* parent = nullptr;
    Load([&](Scene& s) {
        parent = &s.CreateGameObject("parent");
        a = &Animated(s, Slide(), {"Box"});
        // Animated creates its object at the scene root, so the parent is attached afterwards.
        a->transform().SetParent(&parent->transform());
    });
    Step(15);
    const float x = Child(*a, "Box").localPosition().x;
    EXPECT_NEAR(x, 2.5f, 1e-3f);
    switch (GetParam()) {
        case Pause::DeactivateObject: a->gameObject().SetActive(false); break;
        case Pause::DeactivateParent: parent->SetActive(false); break;
        case Pause::DisableAnimator: a->SetEnabled(false); break;
    }
    Step(30);
    EXPECT_NEAR(a->stateTime(), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(Child(*a, "Box").localPosition().x, x);
    // Turning on the object, the parent and the component covers whichever one the case switched
    // off. Fifteen more frames then reach 0.5 s and x = 5; had the 30 paused frames counted, the
    // slide would be finished at 10.
    a->gameObject().SetActive(true);
    parent->SetActive(true);
    a->SetEnabled(true);
    Step(15);
    EXPECT_NEAR(Child(*a, "Box").localPosition().x, 5.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ways, PausedAnimatorTest,
                         ::testing::Values(Pause::DeactivateObject, Pause::DeactivateParent, Pause::DisableAnimator),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Pause::DeactivateObject: return std::string("DeactivateObject");
                                 case Pause::DeactivateParent: return std::string("DeactivateParent");
                                 case Pause::DisableAnimator: return std::string("DisableAnimator");
                             }
                             // Needed for a value outside the enumerators, which would otherwise
                             // run off the end of a function that returns a string.
                             return std::string("Unknown");
                         });

TEST_F(AnimationServiceTest, DestroyedAnimatorStopsAtOnceAndLeavesThingsWhereTheyAre) {
    Animator* a = nullptr;
    Load([&](Scene& s) { a = &Animated(s, Slide(), {"Box"}, "camera"); });
    Step(15);
    // Taken before the removal, because the animator must not be used to look up its children once
    // it is destroyed.
    Transform& box = Child(*a, "Box");
    const float x = box.localPosition().x;
    scene().Destroy(*a);
    Step();  // the frame of the removal already does not move it
    EXPECT_FLOAT_EQ(box.localPosition().x, x);
    Step(30);
    EXPECT_FLOAT_EQ(box.localPosition().x, x);
    // Destroying the component leaves its object in the scene, so the lookup by name still
    // succeeds.
    EXPECT_EQ(scene().Find("camera")->GetComponent<Animator>(), nullptr);
}

TEST_F(AnimationServiceTest, TimeScaleZeroFreezesAnimation) {
    Animator* a = nullptr;
    Load([&](Scene& s) { a = &Animated(s, Slide(), {"Box"}); });
    Step(6);
    Time::SetTimeScale(0.0f);
    Step(30);
    // The time scale is global, so it is put back before the check. Only the first six frames
    // count: 6 / 60 = 0.1 s.
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(a->stateTime(), 0.1f, 1e-4f);
}

// Sets the animator's bool in Update and records in LateUpdate where the animation put the box.
class StartProbe : public Component {
public:
    Animator* anim = nullptr;
    // Neither state puts the box at -1, so this value would show that LateUpdate has not run.
    float seenInLateUpdate = -1.0f;
    void Update() override {
        // Frame 3 is the single step taken after Step(2) in the test below, so the two numbers
        // must change together.
        if (Time::frameCount() == 3) anim->SetBool("start", true);
    }
    void LateUpdate() override { seenInLateUpdate = anim->transform().Find("Box")->localPosition().x; }
};

// The "start" state holds the box at 7 from its first moment and is entered without a blend, so
// one frame is enough to see it. If animation ran before Update, the probe would still read 0 in
// frame 3.
TEST_F(AnimationServiceTest, ParameterSetInUpdateShowsBeforeLateUpdateOfTheSameFrame) {
    auto controller = AnimatorController::Builder()
                          .State("wait", 1.0f).Loop()
                          .State("start", 1.0f).Move("Box", Vector3(7, 0, 0), Vector3(7, 0, 0), 0.0f, 1.0f)
                          .Transition("wait", "start").OnBool("start", true)
                          .Build();
    StartProbe* probe = nullptr;
    Load([&](Scene& s) {
        Animator& a = Animated(s, controller, {"Box"});
        probe = &s.CreateGameObject("probe").AddComponent<StartProbe>();
        probe->anim = &a;
    });
    Step(2);
    EXPECT_FLOAT_EQ(probe->seenInLateUpdate, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(probe->seenInLateUpdate, 7.0f);
}

}  // namespace
}  // namespace hf::testing
