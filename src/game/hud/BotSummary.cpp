/*
 * Passes the skin index and the win flag on to the figure's parts and animator.
 */
#include "game/hud/BotSummary.h"

#include "game/hud/SkinParts.h"
#include "platform/anim/Animator.h"

namespace hf {

void BotSummary::SetSkin(int index) {
    if (!active) return;
    SkinParts::ShowOnly(heads, bodies, index, "BotSummary");
}

void BotSummary::UpdateAnimator() {
    // The flag is copied only on this call, so `win` must be set beforehand.
    if (anim) anim->SetBool("win", win);
}

}  // namespace hf
