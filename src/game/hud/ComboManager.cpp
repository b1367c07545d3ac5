/*
 * Counts eliminations inside a time window that each new one restarts. NewKill raises the count
 * and starts the timer, Window resets the count when the timer runs out, and Update shrinks the
 * text that UpdateText enlarged.
 */
#include "game/hud/ComboManager.h"

#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace hf {

void ComboManager::Start() {
    comboCount = 0;
    if (comboPanel) comboPanel->SetActive(false);
}

void ComboManager::Update() {
    if (!textObj || textObj->localScale() == Vector3(1.0f)) return;
    textObj->SetLocalScale(Vec3::Ease(textObj->localScale(), Vector3(1.0f), scaleSpeed, Time::deltaTime()));
}

void ComboManager::NewKill() {
    // The old timer must stop first, or it would cut the new window short: with 3 s and
    // eliminations at 0 s and 2 s, the combo would end at 3 s instead of 5 s.
    StopRoutine(window_);
    comboCount += 1;
    if (comboCount >= 2) {
        UpdateText();
        if (comboPanel) comboPanel->SetActive(true);
    } else if (comboPanel) {
        comboPanel->SetActive(false);
    }
    window_ = StartRoutine(Window());
}

Routine ComboManager::Window() {
    co_await wait(comboTime);
    ResetCombos();
}

// A window still running is not stopped here; it would find the count already at 0, and NewKill
// stops it before counting again.
void ComboManager::ResetCombos() {
    comboCount = 0;
    if (comboPanel) comboPanel->SetActive(false);
}

void ComboManager::UpdateText() {
    if (textObj) textObj->SetLocalScale(Vector3(changeScale));
    if (text) text->text = std::to_string(comboCount);
}

}  // namespace hf
