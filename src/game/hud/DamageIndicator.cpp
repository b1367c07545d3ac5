/*
 * Keeps a single timer chain per showing: a hit only leaves a mark, and each check either rearms
 * the timer or closes the arrow.
 */
#include "game/hud/DamageIndicator.h"

#include "platform/anim/Animator.h"
#include "platform/ui/RectTransform.h"

namespace hf {

void DamageIndicator::Start() {
    showed_ = false;
    reuse_ = false;
}

void DamageIndicator::ShowIndicator(float rotation) {
    if (indicator) indicator->transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, rotation));
    if (anim) anim->SetBool("active", true);
    if (!showed_) {
        StartRoutine(HideTimer());
        showed_ = true;
    }
    // The first hit sets this too, so the check at 0.2 s rearms and the earliest hide comes at 0.4
    // s.
    reuse_ = true;
}

Routine DamageIndicator::HideTimer() {
    co_await wait(kCheckTime);
    CheckTime();
}

void DamageIndicator::CheckTime() {
    if (reuse_) {
        StartRoutine(HideTimer());
    } else {
        if (anim) anim->SetBool("active", false);
        showed_ = false;
    }
    reuse_ = false;
}

}  // namespace hf
