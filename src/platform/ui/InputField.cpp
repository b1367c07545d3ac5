/*
 * Routes every change of the text through SetTextWithoutNotify, which cuts it to the limit and
 * refreshes the display; SetText adds the change event. ActivateInputField and EndEdit open and
 * close an edit, and their checks of `focused_` keep selection callbacks from opening or closing
 * it twice. Update applies the keyboard while focused, and LateUpdate then places the caret behind
 * that text.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/Utf8.h"

namespace hf {

std::string InputField::Limited(const std::string& s) const {
    if (characterLimit <= 0) return s;
    return std::string(utf8::Prefix(s, static_cast<size_t>(characterLimit)));
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    text_ = Limited(text);
    UpdateDisplay();
}

// Compares after the limit is applied, so a rejected character raises no event: with a limit of 3
// and "abc" stored, setting "abcd" stores "abc" again and stays silent.
void InputField::SetText(const std::string& text) {
    const std::string before = text_;
    SetTextWithoutNotify(text);
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    // Escape restores this copy. Focus and copy are set before the object is selected, because
    // OnSelect calls this method again and must find the edit already open.
    textAtStart_ = text_;
    focusTime_ = Time::unscaledTime();
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() { EndEdit(false); }

void InputField::EndEdit(bool canceled) {
    if (!focused_) return;
    focused_ = false;  // first: the handlers below may deselect, which ends the edit again
    // Goes through SetText, so listeners hear of the restored text before `onEndEdit` runs.
    if (canceled) SetText(textAtStart_);
    // Releases the selection only while it is still on this object; one that has moved elsewhere
    // is kept.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject()) {
        es->SetSelectedGameObject(nullptr);
    }
    UpdateDisplay();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    EndEdit(false);
}

void InputField::OnDisable() {
    EndEdit(false);
    Selectable::OnDisable();
    // Focus is gone by now, so this hides an existing caret at once instead of leaving it to a
    // later LateUpdate.
    UpdateCaret();
}

// Steps by whole UTF-8 characters and gathers the accepted ones first, so one call raises at most
// one change event. A tab between "a" and "b" is dropped, giving "ab".
void InputField::Append(const std::string& typed) {
    std::string accepted;
    for (size_t i = 0; i < typed.size();) {
        const size_t n = utf8::CharLength(typed, i);
        const auto c = static_cast<unsigned char>(typed[i]);
        if (n > 1 || (c >= 0x20 && c != 0x7F)) accepted.append(typed, i, n);  // no control characters
        i += n;
    }
    if (!accepted.empty()) SetText(text_ + accepted);
}

void InputField::DeleteBack() {
    if (text_.empty()) return;
    std::string shorter = text_;
    utf8::PopBack(shorter);
    SetText(shorter);
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        EndEdit(false);
        return;
    }
    // Typed text goes in before the keys are checked, so characters arriving in the same frame as
    // Return belong to the final text.
    Append(Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace)) DeleteBack();
    if (Input::GetKeyDown(KeyCode::Return)) EndEdit(false);
    else if (Input::GetKeyDown(KeyCode::Escape)) EndEdit(true);
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    UpdateCaret();
}

void InputField::UpdateDisplay() {
    if (Text* t = textComponent.Get()) {
        t->richText = false;
        t->text = text_;
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::UpdateCaret() {
    Text* t = textComponent.Get();
    // The caret shows during the first half of each period, starting at focus: at 1.7 blinks a
    // second, about 0.29 s on and 0.29 s off.
    const bool blinkOn = focused_ && std::fmod((Time::unscaledTime() - focusTime_) * caretBlinkRate, 1.0f) < 0.5f;
    // The caret object is created at the first visible blink. Once it exists, the dark phase must
    // continue past this check to switch it off.
    if (!t || (!blinkOn && !caret_.Get())) return;
    if (!caret_.Get()) {
        GameObject& obj = scene().CreateGameObject("Caret", &t->transform());
        RectTransform& r = obj.AddComponent<RectTransform>();
        // Anchored to the text's bottom-left corner with a top-left pivot, so the position set
        // below is the caret's top-left measured from `area.min()`.
        r.SetAnchor(Vector2(0.0f));
        r.pivot = Vector2(0.0f, 1.0f);
        Image& img = obj.AddComponent<Image>();
        img.raycastTarget = false;
        caret_ = Ref<Image>(img);
    }
    Image& caret = *caret_.Get();
    caret.SetEnabled(blinkOn && isActiveAndEnabled());
    caret.color = caretColor;
    // At the end of the last laid-out line, or where the alignment starts an empty line.
    const RectTransform* tr = t->rectTransform();
    if (!tr) return;
    const Rect area = tr->rect();
    const TextLayoutResult layout = t->Layout(area);
    Vector2 top;
    float height = t->fontSize;
    if (!layout.pieces.empty()) {
        const TextPiece& last = layout.pieces.back();
        top = last.topLeft + Vector2(UiContext::MeasureText(last.text, last.size, last.bold).x, 0.0f);
        height = last.size;
    } else {
        // Reads the alignment as row * 3 + column, rows from the top. Value 4 is column 1, row 1:
        // half the width across and half the spare height down.
        const int a = static_cast<int>(t->alignment);
        top.x = area.xMin() + area.width * 0.5f * static_cast<float>(a % 3);
        top.y = area.yMax() - (area.height - height) * 0.5f * static_cast<float>(a / 3);
    }
    RectTransform* cr = caret.rectTransform();
    cr->sizeDelta = Vector2(caretWidth, height);
    cr->anchoredPosition = top - area.min();
}

}  // namespace hf
