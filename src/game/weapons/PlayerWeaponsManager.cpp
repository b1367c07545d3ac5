/*
 * Runs one active gun through a small state machine: Load fills the slots and asks for a first
 * gun, SwitchToWeaponIndex starts a change, and UpdateSwitching carries it through PutDownPrevious
 * and PutUpNew to Up, the one state in which HandleFiring shoots. Update settles aiming, shots and
 * switch requests, and LateUpdate turns them into a socket position. UpdateAiming writes
 * mainLocalPosition_ in the Up state and UpdateSwitching writes it during a change. AddWeapon
 * leaves guns hidden; the onSwitchedToWeapon event shows them.
 */
#include "game/weapons/PlayerWeaponsManager.h"

#include <algorithm>
#include <cmath>

#include "game/player/AutoShoot.h"
#include "game/player/Player.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/PlayerInputHandler.h"
#include "game/skills/UltiManager.h"
#include "game/weapons/WeaponController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace hf {

void PlayerWeaponsManager::Start() { Load(); }

void PlayerWeaponsManager::UpdateGuns() { Load(); }

void PlayerWeaponsManager::Load() {
    activeWeaponIndex = -1;
    switchState = WeaponSwitchState::Down;
    input_ = GetComponent<PlayerInputHandler>();
    if (!input_) Log::Error("PlayerWeaponsManager needs a PlayerInputHandler on its object");
    if (!characterController) characterController = GetComponent<PlayerCharacterController>();
    SetFov(defaultFOV);
    // The listener is added once, because a reload would otherwise stack a second copy, and before
    // SwitchWeapon below, which raises the event at once and relies on it to show the gun.
    if (!listening_) {
        onSwitchedToWeapon.push_back([this](WeaponController* w) { OnWeaponSwitched(w); });
        listening_ = true;
    }
    mainLocalPosition_ = LocalPositionOf(downWeaponPosition);
    DropWeaponsNotIn(startingWeapons);
    for (const Prefab* weapon : startingWeapons) AddWeapon(weapon);
    SwitchWeapon(true);
    weaponsLoaded = true;
}

void PlayerWeaponsManager::DropWeaponsNotIn(const std::vector<const Prefab*>& keep) {
    for (auto& slot : slots_) {
        if (!slot) continue;
        if (std::find(keep.begin(), keep.end(), slot->sourceTemplate) != keep.end()) continue;
        // The raw pointer is taken first because Reset empties the slot, which must be free before
        // AddWeapon looks for room. onRemovedWeapon listeners are not called on this path.
        WeaponController* gun = slot.Get();
        slot.Reset();
        gun->ShowWeapon(false);
        Destroy(gun->gameObject());
    }
}

Vector3 PlayerWeaponsManager::LocalPositionOf(const Ref<Transform>& t) const {
    return t ? t->localPosition() : Vec3::zero;
}

Camera* PlayerWeaponsManager::WorldCamera() const {
    if (mainCamera) return mainCamera.Get();
    if (player && player->cam) return player->cam->GetComponent<Camera>();
    return nullptr;
}

void PlayerWeaponsManager::SetFov(float fov) {
    if (Camera* world = WorldCamera()) world->fieldOfView = fov;
    if (weaponCamera) weaponCamera->fieldOfView = fov * weaponFOVMultiplier;
}

float PlayerWeaponsManager::CurrentFov() const {
    if (Camera* world = WorldCamera()) return world->fieldOfView;
    return defaultFOV;
}

// Turns a mask with a single bit set into its layer number: 1024 gives 10. Zero has no logarithm,
// so it returns -1 and AddWeapon leaves the gun's layers alone.
int PlayerWeaponsManager::WeaponLayer() const {
    if (FPSWeaponLayer == 0) return -1;
    return static_cast<int>(std::lround(std::log2(static_cast<double>(FPSWeaponLayer))));
}

bool PlayerWeaponsManager::AddWeapon(const Prefab* weaponTemplate) {
    if (!weaponTemplate || !*weaponTemplate) {
        Log::Error("PlayerWeaponsManager was given an empty weapon template");
        return false;
    }
    if (HasWeapon(weaponTemplate)) return false;
    for (int i = 0; i < kSlotCount; ++i) {
        if (slots_[static_cast<size_t>(i)]) continue;
        Transform* socket = weaponParentSocket ? weaponParentSocket.Get() : &transform();
        GameObject& obj = Instantiate(*weaponTemplate, socket->position(), socket->rotation(), socket);
        obj.transform().SetLocalPosition(Vec3::zero);
        obj.transform().SetLocalRotation(Quat::identity);
        auto* gun = obj.GetComponent<WeaponController>();
        if (!gun) {
            Log::Error("Weapon template " + weaponTemplate->name + " has no WeaponController");
            Destroy(obj);
            return false;
        }
        gun->player = player;
        if (player) player->weaponController = gun;
        gun->owner = &gameObject();
        gun->sourceTemplate = weaponTemplate;
        gun->ShowWeapon(false);
        // The ultimate drives the newest gun's animation ("ulti", "base").
        if (player && player->ultiManager) player->ultiManager->anim = obj.GetComponentInChildren<Animator>();
        if (const int layer = WeaponLayer(); layer >= 0) obj.SetLayerRecursively(layer);
        slots_[static_cast<size_t>(i)] = gun;
        for (auto& listener : onAddedWeapon) listener(gun);
        return true;
    }
    if (!GetActiveWeapon()) SwitchWeapon(true);
    return false;
}

bool PlayerWeaponsManager::RemoveWeapon(WeaponController* weaponInstance) {
    for (int i = 0; i < kSlotCount; ++i) {
        auto& slot = slots_[static_cast<size_t>(i)];
        // The null check matters because an empty slot also yields null and would otherwise match.
        if (!weaponInstance || slot.Get() != weaponInstance) continue;
        slot.Reset();
        for (auto& listener : onRemovedWeapon) listener(weaponInstance, i);
        // Destroyed after the listeners, which still get a live gun. The slot is already empty, so
        // SwitchWeapon sees no active gun and raises the next one without a lowering phase.
        Destroy(weaponInstance->gameObject());
        if (i == activeWeaponIndex) SwitchWeapon(true);
        return true;
    }
    return false;
}

// Matches by template address, so a copied Prefab counts as another gun; a reload keeps a gun only
// if startingWeapons points at the same object as before.
WeaponController* PlayerWeaponsManager::HasWeapon(const Prefab* weaponTemplate) const {
    for (const auto& slot : slots_) {
        if (slot && slot->sourceTemplate == weaponTemplate) return slot.Get();
    }
    return nullptr;
}

WeaponController* PlayerWeaponsManager::GetWeaponAtSlotIndex(int index) const {
    if (index < 0 || index >= kSlotCount) return nullptr;
    return slots_[static_cast<size_t>(index)].Get();
}

WeaponController* PlayerWeaponsManager::GetActiveWeapon() const { return GetWeaponAtSlotIndex(activeWeaponIndex); }

// Counts steps around the ring of nine slots: ascending from 7 to 1 is -6 + 9 = 3, descending is
// 6.
int PlayerWeaponsManager::GetDistanceBetweenWeaponSlots(int from, int to, bool ascending) const {
    const int d = ascending ? to - from : from - to;
    return d < 0 ? d + kSlotCount : d;
}

void PlayerWeaponsManager::SwitchWeapon(bool ascendingOrder) {
    int best = -1;
    // Starts above the largest distance: with no active gun (-1), ascending to slot 8 counts 9,
    // which must still win if it is the only gun.
    int closest = kSlotCount + 1;
    for (int i = 0; i < kSlotCount; ++i) {
        if (i == activeWeaponIndex || !GetWeaponAtSlotIndex(i)) continue;
        const int d = GetDistanceBetweenWeaponSlots(activeWeaponIndex, i, ascendingOrder);
        if (d < closest) {
            closest = d;
            best = i;
        }
    }
    if (best >= 0) SwitchToWeaponIndex(best, false);
}

// Without force, the current index or a negative one is ignored. Forced to a negative index with a
// gun active, the switch lowers that gun and ends in Down.
void PlayerWeaponsManager::SwitchToWeaponIndex(int newWeaponIndex, bool force) {
    if (!force && (newWeaponIndex == activeWeaponIndex || newWeaponIndex < 0)) return;
    newWeaponIndex_ = newWeaponIndex;
    timeStartedSwitch_ = Time::time();
    if (!GetActiveWeapon()) {
        // Nothing to put down: the new gun comes straight up from the lowered position.
        mainLocalPosition_ = LocalPositionOf(downWeaponPosition);
        switchState = WeaponSwitchState::PutUpNew;
        activeWeaponIndex = newWeaponIndex_;
        WeaponController* next = GetWeaponAtSlotIndex(newWeaponIndex_);
        for (auto& listener : onSwitchedToWeapon) listener(next);
    } else {
        switchState = WeaponSwitchState::PutDownPrevious;
    }
}

void PlayerWeaponsManager::OnWeaponSwitched(WeaponController* newWeapon) {
    if (newWeapon) newWeapon->ShowWeapon(true);
}

void PlayerWeaponsManager::Update() {
    if (!weaponsLoaded) return;
    HandleFiring();
    HandleSwitchRequests();
    isPointingAtEnemy = false;
}

void PlayerWeaponsManager::HandleFiring() {
    hasFired = false;
    WeaponController* gun = GetActiveWeapon();
    if (!gun || switchState != WeaponSwitchState::Up) return;
    if (enableAuto) {
        if (autoShoot) autoShooting = autoShoot->shooting;
        isAiming = aiming;
        if (!gun->weaponLocked) hasFired = gun->HandleShootInputs(autoShooting, autoShooting, autoShooting);
    } else {
        isAiming = input_ && input_->GetAimInputHeld();
        if (!gun->weaponLocked && input_) {
            hasFired = gun->HandleShootInputs(input_->GetFireInputDown(), input_->GetFireInputHeld(),
                                              input_->GetFireInputReleased());
        }
    }
    // A gun that is locked once the shot returns adds no recoil. The kick builds up along -Z and
    // is capped: two shots of 0.3 with no recovery between them give 0.6, cut to the default 0.5.
    if (hasFired && !gun->weaponLocked) {
        accumulatedRecoil_ += Vector3(0.0f, 0.0f, -1.0f) * gun->recoilForce;
        accumulatedRecoil_ = Vec3::ClampMagnitude(accumulatedRecoil_, maxRecoilDistance);
    }
}

void PlayerWeaponsManager::HandleSwitchRequests() {
    WeaponController* gun = GetActiveWeapon();
    const bool charging = gun && gun->isCharging;
    if (isAiming || charging) return;
    // A change in progress is not interrupted. change_index is left unread here, so a touch
    // request stays pending until the switch is done.
    if (switchState != WeaponSwitchState::Up && switchState != WeaponSwitchState::Down) return;
    int request = 0;
    if (pc_mode) {
        request = input_ ? input_->GetSwitchWeaponInput() : 0;
    } else if (input_ && input_->change_index == 1) {
        request = 1;
        input_->change_index = 0;
    }
    if (request != 0) {
        SwitchWeapon(request > 0);
        return;
    }
    // Selection is one-based: 3 picks slot 2, and 0 means no selection.
    const int select = input_ ? input_->GetSelectWeaponInput() : 0;
    if (select > 0 && GetWeaponAtSlotIndex(select - 1)) SwitchToWeaponIndex(select - 1);
}

void PlayerWeaponsManager::LateUpdate() {
    if (!weaponsLoaded) return;
    const float dt = Time::deltaTime();
    UpdateAiming(dt);
    UpdateBob(dt);
    UpdateRecoil(dt);
    UpdateSwitching();
    if (weaponParentSocket) {
        // The three offsets are kept apart and summed only here, so bob and recoil do not leak
        // into the smoothing of the aim position.
        weaponParentSocket->SetLocalPosition(mainLocalPosition_ + bobLocalPosition_ + recoilLocalPosition_);
    }
}

void PlayerWeaponsManager::UpdateAiming(float dt) {
    if (switchState != WeaponSwitchState::Up) return;
    WeaponController* gun = GetActiveWeapon();
    // Covers a share of the remaining distance each frame: at speed 10 and 0.02 s that is 0.2. The
    // clamp keeps a long frame from overshooting the target.
    const float t = Mathf::Clamp01(aimingAnimationSpeed * dt);
    if (isAiming && gun) {
        mainLocalPosition_ = Vec3::Lerp(mainLocalPosition_, LocalPositionOf(aimingWeaponPosition) + gun->aimOffset, t);
        SetFov(Mathf::Lerp(CurrentFov(), gun->aimZoomRatio * defaultFOV, t));
    } else {
        mainLocalPosition_ = Vec3::Lerp(mainLocalPosition_, LocalPositionOf(defaultWeaponPosition), t);
        SetFov(Mathf::Lerp(CurrentFov(), defaultFOV, t));
    }
}

void PlayerWeaponsManager::UpdateBob(float dt) {
    if (dt <= 0.0f) return;
    // A hero without a movement controller stands still for the bob.
    float speedFactor = 0.0f;
    if (const PlayerCharacterController* c = characterController; c && c->isGrounded) {
        // Measured against full sprint speed, so slower movement bobs less; off the ground the
        // factor stays 0 and the bob fades out.
        const float reference = c->maxSpeedOnGround * c->sprintSpeedModifier;
        speedFactor = reference > 0.0f ? Mathf::Clamp01(Vec3::Magnitude(c->characterVelocity) / reference) : 0.0f;
    }
    bobFactor_ = Mathf::Lerp(bobFactor_, speedFactor, Mathf::Clamp01(bobSharpness * dt));
    const float amount = isAiming ? aimingBobAmount : defaultBobAmount;
    const float t = Time::time();
    const float x = std::sin(t * bobFrequency) * amount * bobFactor_;
    // Twice the sideways frequency and shifted to 0..1, so the gun rises twice per sideways cycle
    // and does not dip below its base: at 0.05 and full speed, x spans -0.05 to 0.05 and y 0 to
    // 0.05.
    const float y = std::fabs((std::sin(2.0f * t * bobFrequency) * 0.5f + 0.5f) * amount * bobFactor_);
    bobLocalPosition_ = Vector3(x, y, 0.0f);
}

void PlayerWeaponsManager::UpdateRecoil(float dt) {
    // Offsets are negative, so >= means the gun has not yet come within 1% of its target: for -0.3
    // it keeps moving back until it passes -0.297, then eases to zero.
    if (recoilLocalPosition_.z >= accumulatedRecoil_.z * 0.99f) {
        recoilLocalPosition_ = Vec3::Lerp(recoilLocalPosition_, accumulatedRecoil_, Mathf::Clamp01(recoilSharpness * dt));
    } else {
        recoilLocalPosition_ =
            Vec3::Lerp(recoilLocalPosition_, Vec3::zero, Mathf::Clamp01(recoilRestitutionSharpness * dt));
        // The target follows the returning gun; left at its old value, it would pull the gun back
        // again next frame.
        accumulatedRecoil_ = recoilLocalPosition_;
    }
}

void PlayerWeaponsManager::UpdateSwitching() {
    if (switchState != WeaponSwitchState::PutDownPrevious && switchState != WeaponSwitchState::PutUpNew) return;
    float progress = 1.0f;
    if (weaponSwitchDelay > 0.0f) progress = Mathf::Clamp01((Time::time() - timeStartedSwitch_) / weaponSwitchDelay);
    if (progress >= 1.0f) {
        if (switchState == WeaponSwitchState::PutDownPrevious) {
            if (WeaponController* old = GetActiveWeapon()) old->ShowWeapon(false);
            activeWeaponIndex = newWeaponIndex_;
            // Raising begins from the lowered position this frame, and the timer restarts below so
            // that it gets its own full delay.
            progress = 0.0f;
            WeaponController* next = GetWeaponAtSlotIndex(activeWeaponIndex);
            for (auto& listener : onSwitchedToWeapon) listener(next);
            if (next) {
                timeStartedSwitch_ = Time::time();
                switchState = WeaponSwitchState::PutUpNew;
            } else {
                switchState = WeaponSwitchState::Down;
            }
        } else {
            // Neither lerp below runs in Up; the position stays where the last frame left it and
            // UpdateAiming eases the rest.
            switchState = WeaponSwitchState::Up;
        }
    }
    const Vector3 def = LocalPositionOf(defaultWeaponPosition);
    const Vector3 down = LocalPositionOf(downWeaponPosition);
    if (switchState == WeaponSwitchState::PutDownPrevious) mainLocalPosition_ = Vec3::Lerp(def, down, progress);
    if (switchState == WeaponSwitchState::PutUpNew) mainLocalPosition_ = Vec3::Lerp(down, def, progress);
}

}  // namespace hf
