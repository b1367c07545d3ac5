// The stored "blur" and "ambient" keys switch the post-processing stack of a scene when it
// starts, and only then.
#include <gtest/gtest.h>

#include "game/progression/PrefKeys.h"
#include "game/settings/PostProccessSettings.h"
#include "game/settings/PostProcessManager.h"
#include "platform/render/AmbientOcclusion.h"
#include "platform/render/Camera.h"
#include "platform/render/MotionBlur.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/match/PostStack.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// What a scene's stack looks like after its settings component started.
struct Stack {
    // Both pointers refer to objects owned by the loaded scene, so a Stack is of use only while
    // that scene is the current one.
    Camera* camera = nullptr;
    PostProccessSettings* settings = nullptr;

    // These accessors dereference without a check. They suit stacks whose profile holds both
    // effects; the test with no motion blur in its profile reads the settings' own pointers
    // instead.
    PostProcessVolume& volume() const { return *settings->volume; }
    AmbientOcclusion& ao() const { return *volume().profile->Get<AmbientOcclusion>(); }
    MotionBlur& blur() const { return *volume().profile->Get<MotionBlur>(); }
};

class PostProccessSettingsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::UseMemoryStore();
    }
    // The engine is torn down first, so the store is still open while the scene's components go
    // away.
    void TearDown() override {
        EngineFixture::TearDown();
        PlayerPrefs::Close();
    }
    // A camera and the stack on it; `preset` may switch effects on in the profile before the
    // settings component starts (scene content the keys do not touch).
    Stack LoadStack(const std::function<void(PostProcessProfile&)>& preset = {}) {
        // Keys must be stored before this call, because the settings component reads them when it
        // starts, inside the Step below. The caller gets a stack whose switches are already set.
        Stack stack;
        Load(
            [&stack, &preset](Scene& s) {
                GameObject& eye = s.CreateGameObject("Camera");
                eye.SetTag("MainCamera");
                stack.camera = &eye.AddComponent<Camera>();
                stack.settings = &PostStack::Build(s, *stack.camera);
                // Runs after the stack is built but before the first frame, so what the preset
                // sets is what the settings component finds.
                if (preset) preset(*stack.settings->volume->profile);
            },
            "stack" + std::to_string(++loads_));
        Step();
        return stack;
    }
    // Returns the effects that really apply to this camera, which is a stricter question than the
    // active flag of an effect. The order counts, since tests compare whole lists: ambient
    // occlusion comes before motion blur.
    std::vector<const PostEffectSettings*> Running(const Stack& stack) {
        return PostProcessVolume::ActiveEffects(scene(), *stack.camera);
    }
    // Numbers the scenes, so that a test loading two of them gets stack1 and then stack2.
    int loads_ = 0;
};

TEST_F(PostProccessSettingsTest, OnAFirstLaunchTheVolumeItsObjectAndTheLayerAreOff) {
    const Stack stack = LoadStack();
    EXPECT_FALSE(stack.settings->blur);
    EXPECT_FALSE(stack.settings->ambient);
    EXPECT_FALSE(stack.volume().enabled());
    EXPECT_FALSE(stack.settings->volumeObject->activeSelf());
    EXPECT_FALSE(stack.settings->layer->enabled());
    EXPECT_FALSE(stack.ao().active);
    EXPECT_FALSE(stack.blur().active);
    EXPECT_TRUE(Running(stack).empty());
}

struct KeyCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    int blur;
    int ambient;
    bool aoPreset;  // ambient occlusion already active in the profile
    // Expected to be true when at least one of the two keys is exactly 1. The volume, its object
    // and the layer all follow it together.
    bool stackOn;
    bool blurActive;
    // The flag in the profile, not whether the effect renders. It is expected to be true if the
    // key is 1 or the preset had it on, since a key that is off does not clear it.
    bool aoActive;
};

class PostKeyTest : public PostProccessSettingsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PostKeyTest, TheKeysSwitchTheStackAndMarkOnlyTheChosenEffects) {
    const KeyCase& c = GetParam();
    PlayerPrefs::SetInt(prefs::blur, c.blur);
    PlayerPrefs::SetInt(prefs::ambient, c.ambient);
    // The flag is written in both directions, so the case does not depend on what the built
    // profile starts with.
    const Stack stack = LoadStack([&c](PostProcessProfile& p) { p.Get<AmbientOcclusion>()->active = c.aoPreset; });
    EXPECT_EQ(stack.volume().enabled(), c.stackOn);
    EXPECT_EQ(stack.settings->volumeObject->activeSelf(), c.stackOn);
    EXPECT_EQ(stack.settings->layer->enabled(), c.stackOn);
    EXPECT_EQ(stack.blur().active, c.blurActive);
    EXPECT_EQ(stack.ao().active, c.aoActive);
    // The settings hold a pointer only to an effect their own key asked for. With blur 1, ambient
    // 0 and the preset on, occlusion is active and yet ambientOcclusion stays null.
    EXPECT_EQ(stack.settings->motionBlur != nullptr, c.blur == 1);
    EXPECT_EQ(stack.settings->ambientOcclusion != nullptr, c.ambient == 1);
    // An effect renders only if the stack is on and its own flag is set. Keys 1 and 1 give
    // occlusion then blur; keys 0 and 0 with the preset on give an empty list, although the
    // occlusion flag is true.
    std::vector<const PostEffectSettings*> expected;
    if (c.stackOn && c.aoActive) expected.push_back(&stack.ao());
    if (c.stackOn && c.blurActive) expected.push_back(&stack.blur());
    EXPECT_EQ(Running(stack), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PostKeyTest,
    ::testing::Values(
        KeyCase{"BothOff", 0, 0, false, false, false, false},
        // With the stack off an effect the profile has on still does not render.
        KeyCase{"BothOffWithOcclusionInTheProfile", 0, 0, true, false, false, true},
        KeyCase{"BlurOnly", 1, 0, false, true, true, false},
        KeyCase{"BlurOnlyKeepsTheProfilesOcclusion", 1, 0, true, true, true, true},
        KeyCase{"AmbientOnly", 0, 1, false, true, false, true},
        KeyCase{"Both", 1, 1, false, true, true, true},
        // Exactly 1 means on.
        KeyCase{"TwoIsOff", 2, 2, false, false, false, false},
        KeyCase{"MinusOneIsOff", -1, 0, false, false, false, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(PostProccessSettingsTest, AKeyChangedDuringASceneWaitsForTheNextSceneStart) {
    const Stack before = LoadStack();
    PlayerPrefs::SetInt(prefs::ambient, 1);
    PlayerPrefs::SetInt(prefs::blur, 1);
    // Several frames pass, so a component that read the keys again on each update would show
    // itself here.
    Step(5);
    EXPECT_TRUE(Running(before).empty()) << "the running scene keeps what it read when it started";
    EXPECT_FALSE(before.settings->layer->enabled());

    const Stack after = LoadStack();
    EXPECT_EQ(Running(after), (std::vector<const PostEffectSettings*>{&after.ao(), &after.blur()}));

    // The same rule in the other direction: clearing the keys leaves both effects running until
    // another scene is loaded.
    PlayerPrefs::SetInt(prefs::ambient, 0);
    PlayerPrefs::SetInt(prefs::blur, 0);
    Step(5);
    EXPECT_EQ(Running(after).size(), 2u);
    const Stack off = LoadStack();
    EXPECT_TRUE(Running(off).empty());
}

TEST_F(PostProccessSettingsTest, AProfileWithoutTheAskedEffectIsReportedAndTheOtherStillRuns) {
    PlayerPrefs::SetInt(prefs::ambient, 1);
    PlayerPrefs::SetInt(prefs::blur, 1);
    // The capture starts before the scene is loaded, because the warning is written while the
    // settings component starts.
    LogCapture log;
    Stack stack;
    Load([&stack](Scene& s) {
        GameObject& eye = s.CreateGameObject("Camera");
        stack.camera = &eye.AddComponent<Camera>();
        auto& layer = eye.AddComponent<PostProcessLayer>();
        GameObject& volumeObject = s.CreateGameObject("Volume");
        auto& volume = volumeObject.AddComponent<PostProcessVolume>();
        volume.profile->Add<AmbientOcclusion>();  // no motion blur in this profile
        // The references are filled in by hand inside the load callback, before the frame that
        // starts the component.
        stack.settings = &s.CreateGameObject("Settings").AddComponent<PostProccessSettings>();
        stack.settings->layer = &layer;
        stack.settings->volume = &volume;
        stack.settings->volumeObject = &volumeObject;
    });
    Step();
    EXPECT_TRUE(log.Contains("The post-processing profile has no motion blur", LogLevel::Warning));
    EXPECT_EQ(stack.settings->motionBlur, nullptr);
    // Stops the test unless there is exactly one effect, which makes the index 0 below valid.
    ASSERT_EQ(Running(stack).size(), 1u);
    EXPECT_NE(dynamic_cast<const AmbientOcclusion*>(Running(stack)[0]), nullptr);
}

TEST_F(PostProccessSettingsTest, TheManagerSwitchesTheLayerAndNothingElse) {
    PlayerPrefs::SetInt(prefs::ambient, 1);
    const Stack stack = LoadStack();
    auto* manager = stack.camera->GetComponent<PostProcessManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->avaibleSetting, 2);
    // Turning the layer off is enough to stop rendering, while the volume and the effect keep
    // their own switches. That is why turning it on again brings back the one effect the stored
    // keys chose.
    manager->DeactivateLayer();
    EXPECT_TRUE(Running(stack).empty());
    EXPECT_TRUE(stack.volume().enabled());
    EXPECT_TRUE(stack.ao().active);
    manager->ActivateLayer();
    EXPECT_EQ(Running(stack).size(), 1u);
}

}  // namespace
}  // namespace hf::testing
