#pragma once
// The game's scenes on a headless engine with animation (the front-end screens are animator
// states), and the hands of a player: clicks and taps through the pointer path, keys and text
// through scripted input.
#include <string>

#include "platform/anim/AnimationService.h"
#include "platform/core/Core.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Ui.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {

class FrontEndFixture : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        engine().AddService<AnimationService>();
    }

    // The UI object `name` of the active scene that is active in the hierarchy, or null.
    RectTransform* Visible(const std::string& name) {
        RectTransform* found = nullptr;
        for (RectTransform* r : scene().FindObjectsOfType<RectTransform>()) {
            if (r->gameObject().name() == name) found = r;
        }
        return found;
    }
    // Presses and releases the mouse over the centre of `name`, a frame each.
    void Click(const std::string& name) {
        RectTransform* r = Visible(name);
        ASSERT_NE(r, nullptr) << "nothing visible is called " << name;
        ScriptedInput::SetMousePosition(r->GetScreenRect().center());
        ScriptedInput::PressMouse(0);
        Step();
        ScriptedInput::ReleaseMouse(0);
        Step();
    }
    void Tap(const std::string& name) {
        RectTransform* r = Visible(name);
        ASSERT_NE(r, nullptr) << "nothing visible is called " << name;
        const Vector2 at = r->GetScreenRect().center();
        ScriptedInput::TouchDown(0, at);
        Step();
        ScriptedInput::TouchUp(0, at);
        Step();
    }
    void Key(KeyCode key) {
        ScriptedInput::Press(key);
        Step();
        ScriptedInput::Release(key);
        Step();
    }
    std::string TextOf(const std::string& name) {
        RectTransform* r = Visible(name);
        const Text* t = r ? r->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no text " + name + ">";
    }
    // Steps until the active scene is `name`, at most `frames` frames; the frames it took.
    int StepUntilScene(const std::string& name, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (scene().name() == name) return i;
            Step();
        }
        return scene().name() == name ? frames : -1;
    }
};

}  // namespace hf::testing
