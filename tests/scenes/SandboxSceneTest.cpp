// The sandbox HUD answers a player's clicks without a window: pointer input in, widget
// callbacks, text and sound out.
#include <gtest/gtest.h>

#include "platform/audio/AudioService.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Light.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "game/audio/GameSounds.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Runs the sandbox scene with real input and UI services and a silent audio backend whose history
// the tests read. Clicks go in through ScriptedInput, and results are read from the status text
// and the sounds played.
class SandboxSceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ScriptedInput::Reset();
        engine().AddService<InputService>();
        engine().AddService<UiService>();
        // Only the address is kept, for reading the history later.
        audio_ = &engine().AddService<AudioService>(std::make_unique<SilentAudioBackend>());
        // As the game does at start-up: the widgets sound through the game's interface hook.
        GameSounds::InstallInterfaceHook();
        RegisterScenes(engine().scenes());
        // Comes last because the scene must already be registered, and its widgets need the
        // services and the sound hook in place.
        engine().scenes().LoadNow("sandbox");
        Step();
    }
    void TearDown() override {
        ScriptedInput::Reset();
        // The hook is static and would outlive this test's audio service, so it is cleared before
        // the base fixture tears down.
        UiSound::SetHook({});
        EngineFixture::TearDown();
    }
    void ClickOn(const std::string& path) {
        GameObject* go = scene().Find(path);
        ASSERT_NE(go, nullptr) << path;
        const Vector2 at = go->GetComponent<RectTransform>()->GetScreenRect().center();
        // Moving, pressing and releasing each get a step of their own, so the UI sees the pointer
        // over the widget before the press, and the press before the release.
        ScriptedInput::SetMousePosition(at);
        Step();
        ScriptedInput::PressMouse(0);
        Step();
        ScriptedInput::ReleaseMouse(0);
        Step();
    }
    std::string Status() { return scene().Find("HUD/Panel/Status")->GetComponent<Text>()->text; }
    int Heard(const std::string& clip) const {
        int n = 0;
        // Counts over the whole history, so the numbers add up across clicks within a test.
        for (const auto& s : audio_->history()) n += (s.clip == clip && s.group == "UI") ? 1 : 0;
        return n;
    }
    int Clicks() const { return Heard("ui_click"); }
    AudioService* audio_ = nullptr;
};

TEST_F(SandboxSceneTest, TheButtonCountsClicksWithASoundAndTheToggleSwitchesShadows) {
    ClickOn("HUD/Panel/Button");
    EXPECT_EQ(Status(), "Clicked 1 time");
    ClickOn("HUD/Panel/Button");
    EXPECT_EQ(Status(), "Clicked 2 times");
    EXPECT_EQ(Clicks(), 2);

    Light* sun = scene().FindObjectOfType<Light>();
    ASSERT_NE(sun, nullptr);
    ClickOn("HUD/Panel/Toggle");
    EXPECT_EQ(Status(), "Shadows off");
    EXPECT_EQ(sun->shadows, LightShadows::None);
    // Still 2 after the toggle: it plays its own clip and not the button's as well.
    EXPECT_EQ(Clicks(), 2) << "each press is heard once";
    EXPECT_EQ(Heard("ui_toggle"), 1);
}

TEST_F(SandboxSceneTest, AClickBesideTheWidgetsChangesNothing) {
    // A point off the widgets, so the status must keep its starting text.
    ScriptedInput::SetMousePosition({640.0f, 200.0f});
    ScriptedInput::PressMouse(0);
    Step();
    ScriptedInput::ReleaseMouse(0);
    Step();
    EXPECT_EQ(Status(), "Click the button");
    EXPECT_EQ(Clicks(), 0);
}

}  // namespace
}  // namespace hf::testing
