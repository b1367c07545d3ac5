/*
 * Turns a static one-shot flag into a timed animator bool, lowering the flag in the frame it is
 * seen.
 */
#include "game/hud/TextEffectManager.h"

#include "platform/anim/Animator.h"

namespace hf {

void TextEffectManager::Update() {
    if (!firstKill) return;
    if (anim) anim->SetBool("firstKill", true);
    StartRoutine(Banner());
    firstKill = false;
}

Routine TextEffectManager::Banner() {
    co_await wait(kBannerTime);
    if (anim) anim->SetBool("firstKill", false);
}

}  // namespace hf
