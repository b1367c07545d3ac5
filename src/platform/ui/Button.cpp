/*
 * Pointer clicks raise the click sound, then share Press() with clicks from code, which stay
 * silent.
 */
#include "platform/ui/Button.h"

#include "platform/ui/UiSound.h"

namespace hf {

void Button::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) UiSound::Raise(UiSoundKind::Click);
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace hf
