/*
 * Nothing here runs per frame: the skin is applied on start or by a SetSkin call, and a change to
 * `win` shows only after the next UpdateAnimator.
 */
#include "game/hud/SummaryPlayer.h"

#include "game/hud/BotSummary.h"
#include "game/hud/SkinParts.h"
#include "game/progression/PrefKeys.h"
#include "platform/anim/Animator.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

void SummaryPlayer::Start() { SetSkin(PlayerPrefs::GetInt(prefs::hero)); }

void SummaryPlayer::SetSkin(int index) {
    if (!active) return;
    SkinParts::ShowOnly(heads, bodies, index, "SummaryPlayer");
    current_index = index;
}

void SummaryPlayer::UpdateAnimator() {
    if (anim) anim->SetBool("win", win);
    for (BotSummary* bot : bots) {
        if (!bot) continue;
        bot->win = win;
        bot->UpdateAnimator();
    }
}

}  // namespace hf
