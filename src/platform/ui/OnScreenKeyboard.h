#pragma once
// Keys on the screen for a text field where no physical keyboard is (touch screens): letter
// and digit keys type into `target`, the back key removes the last character, the space bar
// types a space and the OK key raises `onSubmit`. Build makes the panel with its keys under
// a parent; `touchOnly` hides it (in its Start) unless touch input is available.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/UiEvent.h"

namespace hf {

class InputField;

class OnScreenKeyboard : public Component {
public:
    static constexpr const char* kBackKey = "Back";
    static constexpr const char* kSpaceKey = "Space";
    static constexpr const char* kOkKey = "OK";

    Ref<InputField> target;
    bool touchOnly = true;
    UiEvent<> onSubmit;

    void Start() override;
    // What a key does: its label is typed, except the back, space and OK keys.
    void PressKey(const std::string& key);

    // A panel `size` large (reference pixels) with four rows of keys, each key a Button named
    // "Key " + its label.
    static OnScreenKeyboard& Build(Component& parent, const Vector2& size = {1200.0f, 400.0f});
};

}  // namespace hf
