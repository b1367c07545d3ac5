#pragma once
// A one-line text entry (the player's name). A click focuses it; while focused, the text
// typed this frame (Input::inputString) is appended up to `characterLimit` characters
// (0: no limit), Backspace removes the last character, Return ends the edit and Escape ends
// it with the text as it was when the edit began. Clicking elsewhere also ends the edit.
//
// `onValueChanged` runs on every change of the text, `onEndEdit` once when an edit ends
// (with the final text). The text shows in `textComponent` (as plain text), `placeholder`
// shows while the text is empty, and a caret blinks at the end while focused.
#include <string>

#include "platform/core/Color.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace hf {

class Text;
class Image;

class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    Color caretColor = Color::white;
    float caretWidth = 3.0f;  // reference pixels
    float caretBlinkRate = 1.7f;  // blinks per second
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    bool isFocused() const { return focused_; }

    // What an on-screen keyboard types: appends (control characters dropped, up to the
    // limit) or removes the last character, focused or not.
    void Insert(const std::string& typed) { Append(typed); }
    void DeleteBack();

    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Start() override { UpdateDisplay(); }
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::string Limited(const std::string& s) const;
    void Append(const std::string& typed);
    void EndEdit(bool canceled);
    void UpdateDisplay();
    void UpdateCaret();

    std::string text_;
    std::string textAtStart_;
    bool focused_ = false;
    float focusTime_ = 0.0f;
    Ref<Image> caret_;
};

}  // namespace hf
