/*
 * Runs the ultimate as a cycle of ready, active and recharging around one fill meter. Use fires
 * the hero's effect, Update drains the meter, and below 1 Cut ends the effect and begins the
 * recharge, which calls to Fill complete. Hero effects begun in UseUlti are undone in
 * StopUltiMode, so a change to one needs its match in the other.
 */
#include "game/skills/UltiManager.h"

#include "game/bots/EnemyManager.h"
#include "game/hud/UI.h"
#include "game/match/IdPool.h"
#include "game/match/MatchEvents.h"
#include "game/player/AutoShoot.h"
#include "game/player/Player.h"
#include "game/player/PlayerCharacterController.h"
#include "game/weapons/WeaponController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace hf {

void UltiManager::Start() {
    usedCount = 0;
    ready = true;
    active = false;
    Tint(ready_color);
    fill = totalFill;
    UltiReady();
    UpdateUI();
    if (player) autoShoot = player->autoShoot;
}

void UltiManager::Update() {
    if (!active) return;
    fill -= usagePerSec * Time::deltaTime();
    if (fill < 1.0f) Cut();
    UpdateUI();
}

void UltiManager::Use() {
    if (!ready) return;
    // Clears `ready`, which blocks another use until the meter has been filled again.
    UseUlti();
    active = true;
}

void UltiManager::UseUlti() {
    usedCount += 1;
    MatchEvents::Emit("ultimate", {{"name", IdPool::playerName}, {"hero", heroIndex}});
    switch (heroIndex) {
        case 0:
            // Records that auto-fire was switched off here, so that whichever of StartShooting and
            // ResetPlayerWeapon runs first switches it back on, once.
            activateAuto_ = true;
            if (autoShoot) autoShoot->Deactivate();
            PlayGun("ulti");
            shootTime_ = kBurstPause;
            // The gun comes back after this pause, while the ultimate itself stays active until
            // the meter has drained.
            RestartRoutine(burstRoutine_, BurstPause());
            break;
        case kMedusa:
            PlayGun("ulti");
            if (player && player->ui && player->ui->enemyManager) player->ui->enemyManager->CheckMedusaUlti();
            PlayPanel("medusa");
            break;
        case kLeo:
            if (player && player->coreController) player->coreController->ActivateRunningBoost();
            if (player && player->weaponController) player->weaponController->UnlimitedBullets();
            // Stays on the player until StopUltiMode sets it back to 0.
            if (player) player->extraDamage = player->leoExtraDamage;
            PlayPanel("leo");
            break;
        case kPlague:
            if (player) player->PlaguePoison();
            break;
        default:
            break;
    }
    ready = false;
}

Routine UltiManager::BurstPause() {
    co_await wait(shootTime_);
    StartShooting();
}

void UltiManager::Fill(int fillRate) {
    // Charge gained while the ultimate is ready or running is ignored.
    if (!ready && !active) {
        fill += static_cast<float>(fillRate);
        // With a totalFill of 100, a meter at 95 given 10 reaches 105, is cut back to 100 and
        // makes the ultimate ready.
        if (fill > totalFill) {
            fill = totalFill;
            UltiReady();
        }
    }
    UpdateUI();
}

void UltiManager::Cut() {
    ready = false;
    Tint(notReady_color);
    // Has to be cleared before Fill(1) below, which adds nothing while active. A meter cut at 0.4
    // then restarts at 1.4, so CheckUlti does not cut it again.
    active = false;
    StopUltiMode();
    Fill(1);
}

void UltiManager::UltiReady() {
    ready = true;
    Tint(ready_color);
}

void UltiManager::UpdateUI() {
    // A totalFill of zero shows an empty meter instead of dividing by it.
    if (ultiImage) ultiImage->fillAmount = totalFill > 0.0f ? fill / totalFill : 0.0f;
}

void UltiManager::StopUltiMode() {
    PlayPanel("base");
    // Comes before the player check, so the gun's animation and auto-fire are restored even
    // without a player.
    StartShooting();
    if (!player) return;
    if (heroIndex == kPlague) player->ResetPoison();
    if (heroIndex == kLeo) {
        if (player->coreController) player->coreController->DeactivateRunningBoost();
        if (player->weaponController) {
            player->weaponController->unlimitedBullets = false;
            player->weaponController->weaponLocked = false;
        }
        player->extraDamage = 0.0f;
    }
}

void UltiManager::StartShooting() {
    // Idempotent: a death inside the burst's pause gives the gun back at once, and the pause's
    // own end then finds nothing left to give back.
    if (anim) anim->SetBool("ulti", false);
    if (activateAuto_) {
        if (autoShoot) autoShoot->Activate();
        activateAuto_ = false;
    }
}

// Does what StartShooting does and also plays "base" on the gun, which leaves the ultimate's
// animation at once.
void UltiManager::ResetPlayerWeapon() {
    if (anim) {
        anim->Play("base");
        anim->SetBool("ulti", false);
    }
    if (activateAuto_) {
        if (autoShoot) autoShoot->Activate();
        activateAuto_ = false;
    }
}

void UltiManager::CheckUlti() {
    // The same threshold as in Update, but tested whether or not the ultimate is active.
    if (fill < 1.0f) Cut();
}

void UltiManager::PlayGun(const char* state) {
    if (!anim) return;
    anim->SetBool("ulti", true);
    anim->Play(state);
}

void UltiManager::PlayPanel(const char* state) {
    if (player && player->ui) player->ui->PlayUltiAnim(state);
}

void UltiManager::Tint(const Color& color) {
    if (ultiImage) ultiImage->color = color;
}

}  // namespace hf
