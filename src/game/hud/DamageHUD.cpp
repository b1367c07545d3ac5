/*
 * Turns a polled static flag into a timed animator bool; hits raised within one frame share one
 * routine.
 */
#include "game/hud/DamageHUD.h"

#include "platform/anim/Animator.h"

namespace hf {

void DamageHUD::Update() {
    if (!getDamage) return;
    if (anim) anim->SetBool("damage", true);
    StartRoutine(Flash());
    getDamage = false;
}

Routine DamageHUD::Flash() {
    co_await wait(kFlashTime);
    if (anim) anim->SetBool("damage", false);
}

}  // namespace hf
