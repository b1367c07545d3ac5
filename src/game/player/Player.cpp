/*
 * Runs the local hero's life cycle: start, damage, healing, death, respawn and the freeze at match
 * end. Callers change state through methods such as GetHit or through the static one-shot flags,
 * which Update consumes once per frame. UpdateHP turns health into label text and a bar target,
 * and Update then eases the bars towards that target. A death runs through Dead, which swaps the
 * body and its camera for the death camera, then either loses the match at once or waits and calls
 * Revive. The gameEnded_ flag, set by Freeze and cleared by Start, blocks any later respawn.
 */
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

#include "game/bots/BotBehaviour.h"
#include "game/bots/Enemy.h"
#include "game/hud/ComboManager.h"
#include "game/hud/DamageHUD.h"
#include "game/hud/DamageIndicator.h"
#include "game/hud/Scoreboard.h"
#include "game/hud/UI.h"
#include "game/match/GameController.h"
#include "game/match/DeathMatchController.h"
#include "game/match/IdPool.h"
#include "game/match/MatchEvents.h"
#include "game/match/Train.h"
#include "game/match/Tags.h"
#include "game/player/AutoShoot.h"
#include "game/player/CamTarget.h"
#include "game/player/DeadCam.h"
#include "game/player/GrassGroup.h"
#include "game/player/Health.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/PlayerInputHandler.h"
#include "game/skills/UltiManager.h"
#include "game/weapons/BulletPool.h"
#include "game/weapons/WeaponController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace hf {

void Player::Start() {
    name = "Player";
    updateSliders_ = true;
    hiding = false;
    // Must be cleared before Spawn below, which returns at once while this flag is set.
    gameEnded_ = false;
    // A new match starts with none of the previous match's one-shot flags.
    damage_given = 0.0f;
    damageHitEffect = false;
    heal = false;
    heal_sp = false;
    freeze = false;
    globalCam = cam;
    globalPlayerScript = this;
    // Taken before Spawn, which moves the root to spawnPos; the root's placement in the scene thus
    // becomes the respawn point.
    spawnPos = transform().position();
    poison_ = 0.0f;
    isPoisonous = false;
    Spawn();
    StartRoutine(StartTimer());
    if (auto* body = core ? core->GetComponent<Health>() : nullptr) {
        // The callback is stored in the body's Health, so it holds a Ref and checks it before
        // calling, in case this component is gone by then.
        const Ref<Player> self(this);
        body->onDie.push_back([self] {
            if (self) self->BodyDied();
        });
    }
}

// The shooter fields are cleared before Dead because Dead copies them to the UI, the camera
// target, the scoreboard and the log; a stale name would credit an earlier attacker with the fall.
// Nothing happens if the hero is already dead or the match is over.
void Player::BodyDied() {
    if (!alive || gameEnded_ || UI::resultDeclared()) return;
    hittedBy.clear();
    killer = nullptr;
    hp = 0.0f;
    Dead();
    UpdateHP();
}

Routine Player::StartTimer() {
    co_await wait(startTime);
    StartPlayer();
}

void Player::Update() {
    const float dt = Time::deltaTime();
    if (regen_) {
        if (hp < max_hp) {
            // A step may overshoot the maximum for one frame; the next frame takes the else
            // branch, which sets hp to exactly max_hp and ends regeneration.
            hp += regenRate * dt;
        } else {
            hp = max_hp;
            regen_ = false;
        }
        UpdateHP();
    }
    if (updateSliders_) UpdateBars(dt);
    MoveByJoystick(dt);
    // The ultimate follows its binding (R unless the player rebound it): a key given to another
    // action must not fire it as well.
    if (alive && Input::GetButtonDown("Ulti") && ultiManager) ultiManager->Use();
    if (heal) {
        // Adds a fixed 40 capped at the maximum: 130 of 150 becomes 150, not 170. The flag is
        // lowered afterwards, so one raise heals once.
        hp = std::min(hp + 40.0f, max_hp);
        if (healCanvas) healCanvas->alpha = 0.3f;
        UpdateHP();
        heal = false;
    }
    if (heal_sp) {
        if (healCanvas) healCanvas->alpha = 0.2f;
        UpdateHP();
        heal_sp = false;
    }
    UpdateHealing(dt);
    // The audio object follows the moving body, since the root stays at the spawn point. While
    // core is switched off it keeps the place of death.
    if (audio && core) audio->transform().SetPosition(core->transform().position());
    // One-shot flag of the bot damage intake: the ultimate charges from the last hit's damage.
    if (damageHitEffect) {
        // The fraction is dropped, so 12.7 damage charges 12.
        if (ultiManager) ultiManager->Fill(static_cast<int>(std::trunc(damage_given)));
        damageHitEffect = false;
    }
}

// Both bars ease to the same target, but the back bar has the lower default rate (2 against 10),
// so after a hit it trails behind and shows the health just lost. The values are set without
// notifying listeners.
void Player::UpdateBars(float dt) {
    if (hpBar) hpBar->SetValueWithoutNotify(Mathf::Ease(hpBar->value(), hpTargetValue_, barSmooth, dt));
    if (hpBackBar) hpBackBar->SetValueWithoutNotify(Mathf::Ease(hpBackBar->value(), hpTargetValue_, barBackSmooth, dt));
}

void Player::MoveByJoystick(float dt) {
    if (!enableJoystick || !alive || Input::touchCount() == 0 || !joystick || !controller) return;
    // Scaled by frame time: full tilt at speed 5 over a 0.02 s frame moves the core 0.1 units.
    const Vector3 step(joystick->Horizontal() * joystickMoveSpeed * dt, 0.0f, joystick->Vertical() * joystickMoveSpeed * dt);
    controller->Move(step);
}

void Player::UpdateHealing(float dt) {
    if (healing) {
        // The heal zone fills to a fixed 100, whatever the hero's maximum.
        if (hp < 100.0f) {
            hp += 5.0f * dt;
            if (healCanvas) healCanvas->alpha += 0.85f * dt;
        }
        UpdateHP();
    }
    if (healCanvas && healCanvas->alpha > 0.0f) healCanvas->alpha -= 0.8f * dt;
}

void Player::GetHit(float dmg) {
    // A bullet still in flight when the result came hurts nobody: the match is over.
    if (UI::resultDeclared()) return;
    regen_ = false;
    StopRoutine(regenRoutine_);
    hp -= dmg;
    // The threshold is 1, not 0, because the label drops fractions: 0.5 HP left would read "0" on
    // a living hero. A hit from 10 HP for 9.5 therefore kills.
    if (hp < 1.0f) {
        Dead();
        hp = 0.0f;
    } else {
        // Only the latest hit counts: the delay restarts with every hit.
        RestartRoutine(regenRoutine_, RegenTimer());
    }
    DamageHUD::getDamage = true;
    UpdateHP();
}

Routine Player::RegenTimer() {
    co_await wait(regenTime);
    // The hero may have died during the wait, so alive is checked again here.
    if (alive) regen_ = true;
}

// Needs killer to be set first. It turns the marker object towards the shooter, and
// HitIndicatorAngle then reads the marker's yaw, so the order matters.
void Player::ShowHit() {
    if (!rotationObject || !killer) return;
    rotationObject->transform().LookAt(killer->transform().position());
    if (indicator) indicator->ShowIndicator(HitIndicatorAngle());
}

float Player::HitIndicatorAngle() const {
    if (!rotationObject || !core) return 0.0f;
    return core->transform().eulerAngles().y - rotationObject->transform().eulerAngles().y;
}

void Player::SetActive(const Ref<GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

// The steps above the gameEnded_ check run even after Freeze; the score, cameras, log and revive
// below it do not.
void Player::Dead() {
    NewDeath();
    SetActive(joystickObject, false);
    if (comboManager) comboManager->ResetCombos();
    ResetGrasses();
    // Its body goes away without a leave from the payload's volume.
    if (train) train->CheckPlayer();
    if (gameEnded_) return;
    alive = false;
    if (autoShoot) autoShoot->PlayerDead();
    UI::killedBy = hittedBy;
    CamTarget::targetObject = killer;
    CamTarget::active = true;
    // Kept in a member because LogDeath reads it later in this method and Revive uses it to end
    // the following.
    killerEnemy_ = killer ? killer->GetComponent<Enemy>() : nullptr;
    if (killerEnemy_) killerEnemy_->following = true;
    if (deadCam && core) {
        deadCam->transform().SetPosition(core->transform().position() + kDeadCamOffset);
        deadCam->SetActive(true);
    }
    if (deadCamScript) deadCamScript->HideDynamicObjects();
    SetActive(cam, false);
    // Every player death is a point for the red side, in every mode.
    GameController::redScore += 1;
    GameController::updateScores = true;
    SetActive(core, false);
    // Logged before a loss it may cause, so the log tells the death before the result.
    LogDeath();
    if (demolition_) {
        if (gameController) {
            gameController->LoseGameNoFreeze();
        } else {
            Log::Error("Player died in demolition without a game controller");
        }
    } else {
        // The timer belongs to the root's component, which stays active while core and cam are
        // switched off.
        StartRoutine(reviveTimer());
    }
    UI::drawRevive = true;
    if (enableScoreboard && scoreboard) {
        scoreboard->AddDeath(IdPool::playerName);
        scoreboard->AddKill(hittedBy);
    }
    if (ultiManager) ultiManager->Cut();
    // Otherwise UpdateHealing would keep adding 5 HP per second to the dead hero.
    healing = false;
}

void Player::LogDeath() const {
    // The side has three outcomes: a bot gives its own side, no bot and no name gives "none" (a
    // fall), and a name whose killer object has no Enemy gives "?".
    const Enemy* by = killerEnemy_.Get();
    const bool pellet = by && by->bot && by->bot->isShotgun;
    // A body that died without a shooter (a fall below the map) is logged as a fall, by nobody.
    const bool fell = !by && hittedBy.empty();
    MatchEvents::Emit("kill", {{"killer", hittedBy},
                               {"killer_side", by ? by->sideName() : (fell ? "none" : "?")},
                               {"victim", IdPool::playerName},
                               {"victim_side", "Blue"},
                               {"weapon", fell ? "fall" : (pellet ? "pellet" : "bullet")},
                               {"hit", "body"}});
    MatchEvents::Emit("player_death", {{"name", IdPool::playerName}, {"revives", !demolition_}});
}

Routine Player::reviveTimer() {
    co_await wait(kReviveDelay);
    Revive();
}

void Player::Revive() {
    // The revive wait can end after Freeze; the hero then stays dead.
    if (gameEnded_) return;
    hiding = false;
    if (core) {
        // The body is moved back to the root before it is switched on, so it does not reappear
        // where it died.
        core->transform().SetPosition(transform().position());
        core->SetActive(true);
    }
    SetActive(cam, true);
    SetActive(deadCam, false);
    if (deadCamScript) deadCamScript->ShowDynamicObjects();
    if (joystick) joystick->Reset();
    if (killerEnemy_) killerEnemy_->following = false;
    if (coreController && coreController->isDead) coreController->Revive();
    alive = true;
    Spawn();
    if (ultiManager) ultiManager->ResetPlayerWeapon();
    MatchEvents::Emit("revive", {{"name", IdPool::playerName}});
}

// Shared by Start and Revive. It restores health and the body but does not enable input; on the
// first spawn that waits for StartPlayer.
void Player::Spawn() {
    if (gameEnded_) return;
    SetActive(joystickObject, true);
    hp = max_hp;
    alive = true;
    SetActive(core, true);
    transform().SetPosition(spawnPos);
    AdjustCamera();
    UpdateHP();
    CamTarget::active = false;
    healing = false;
    if (weaponController) weaponController->weaponLocked = false;
}

void Player::StartPlayer() {
    if (coreController) coreController->SetEnabled(true);
    if (playerInputHandler) playerInputHandler->SetEnabled(true);
    // The hero enters play when it gets control.
    MatchEvents::Emit("spawn", {{"name", IdPool::playerName},
                                {"side", "Blue"},
                                {"weapon", weaponController ? weaponController->weaponName : ""}});
}

// Takes control away and sets gameEnded_, which makes Spawn, Revive and BodyDied return early.
void Player::Freeze() {
    freeze = true;
    if (coreController) coreController->SetEnabled(false);
    if (playerInputHandler) playerInputHandler->SetEnabled(false);
    gameEnded_ = true;
}

void Player::UpdateHP() {
    // The bars work on a 0 to 1 scale: 75 of 150 gives 0.5. A maximum of zero yields 0 instead of
    // a division by zero.
    hpTargetValue_ = max_hp > 0.0f ? hp / max_hp : 0.0f;
    if (hp_text) hp_text->text = std::to_string(static_cast<int>(std::trunc(hp)));
    // Read as one figure with hp_text beside it: "136 / 150".
    if (maxHp_text) maxHp_text->text = "/ " + std::to_string(static_cast<int>(std::trunc(max_hp)));
}

void Player::KilledEnemy() {
    if (ui) {
        ui->player_kills += 1;
        ui->UpdateKD();
    }
    // A kill gives a short speed burst.
    if (coreController) coreController->AddSprintForce();
    if (deathmatch_ && dmController_) dmController_->AddPlayerKill();
}

void Player::NewDeath() {
    if (!ui) return;
    ui->player_deaths += 1;
    ui->UpdateKD();
}

// The two mode setters clear each other's flag, so at most one mode is on. With neither set, a
// death leads to a revive as in deathmatch.
void Player::SetDemolition(GameController* gameController_) {
    gameController = gameController_;
    demolition_ = true;
    deathmatch_ = false;
}

void Player::SetDeathmatch(DeathMatchController* controller_) {
    dmController_ = controller_;
    name = "Player";
    demolition_ = false;
    deathmatch_ = true;
}

void Player::Hide(GrassGroup* grasses) {
    hiding = true;
    hidingGrass = grasses;
}

// Leaves hidingGrass set, so ResetGrasses at the next death still restores that group's material.
void Player::Unhide() { hiding = false; }

void Player::ResetGrasses() {
    if (hidingGrass) {
        hidingGrass->ChangeMat(hidingGrass->baseMat);
        hidingGrass->hide = false;
    }
    hiding = false;
}

void Player::UpdateWeapon(int i_) {
    weaponIndex = i_;
    if (bulletPool) bulletPool->UpdateBullets(i_);
}

void Player::Shoot(WeaponController* controller_, const Vector3& shotDirection, const Vector3& muzzlePos) {
    if (!bulletPool) {
        Log::Error("Pool not defined");
        return;
    }
    // The poison and extra damage travel as one sum: 5 poison plus 10 extra passes 15, with
    // isPoisonous sent separately.
    bulletPool->Shoot(controller_, shotDirection, muzzlePos, poison_ + extraDamage, isPoisonous);
}

// Skips the delay after a hit. Update ends the regeneration at full health, and the next hit
// cancels it.
void Player::StartRegen() {
    if (alive) regen_ = true;
}

void Player::StopRegen() { regen_ = false; }

void Player::IncreaseHP(float rate) {
    hp = std::min(hp + rate, max_hp);
    UpdateHP();
}

// This class holds no separate shield value, so the gain goes to health under the same cap.
void Player::IncreaseSP(float rate) { IncreaseHP(rate); }

// The flag and the amount are set together and last until ResetPoison or the next Start; a respawn
// does not clear them.
void Player::PlaguePoison() {
    isPoisonous = true;
    poison_ = plaguePoison;
}

void Player::ResetPoison() {
    poison_ = 0.0f;
    isPoisonous = false;
}

void Player::AdjustCamera() {
    if (!cam) return;
    if (auto* camera = cam->GetComponent<Camera>()) camera->fieldOfView = kSpawnFov;
}

}  // namespace hf
