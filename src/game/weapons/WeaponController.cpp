/*
 * Turns trigger input into shots and keeps the ammunition, lock and charge that decide whether one
 * may fire. HandleShootInputs picks the path for the gun's type, and both the plain and the
 * charged path end in HandleShoot, which launches the bullets and stamps `m_LastTimeShot`. That
 * stamp spaces the shots and also holds back reloading, which Update carries out. Update settles
 * ammunition and charge before the looping sound, so the sound follows this frame's ammunition.
 */
#include "game/weapons/WeaponController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/hud/CrosshairDot.h"
#include "game/player/Player.h"
#include "game/weapons/ReloadUI.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace hf {

void WeaponController::Awake() {
    m_CurrentAmmo = maxAmmo;
    // Seeds the velocity measurement, so the first frame does not read the distance from the world
    // origin as movement.
    if (weaponMuzzle) lastMuzzlePosition_ = weaponMuzzle->position();
}

void WeaponController::Start() { unlimitedBullets = false; }

void WeaponController::Update() {
    const float dt = Time::deltaTime();
    UpdateAmmo(dt);
    UpdateCharge(dt);
    UpdateContinuousShootSound();
    // With no time passed there is nothing to divide by, so the last velocity stays. A muzzle that
    // moves 0.1 units in 0.02 s gives 5 units per second.
    if (weaponMuzzle && dt > 0.0f) {
        const Vector3 now = weaponMuzzle->position();
        muzzleWorldVelocity = (now - lastMuzzlePosition_) / dt;
        lastMuzzlePosition_ = now;
    }
}

// The lock is tested before the reload, so a gun that has just run low already refills at the
// locked rate. With `maxAmmo` 8 and `lockReloadRate` 4, an empty gun unlocks 2 seconds after
// reloading begins.
void WeaponController::UpdateAmmo(float dt) {
    if (m_CurrentAmmo < 1.0f && !weaponLocked) {
        weaponLocked = true;
        ReloadUI::animationActive = true;
        ReloadUI::update_ = true;
    }
    if (m_LastTimeShot + ammoReloadDelay < Time::time() && m_CurrentAmmo < maxAmmo && !isCharging) {
        const float rate = weaponLocked ? lockReloadRate : ammoReloadRate;
        m_CurrentAmmo = std::clamp(m_CurrentAmmo + rate * dt, 0.0f, maxAmmo);
        // The exact comparison works because the clamp returns `maxAmmo` itself once the sum
        // reaches it.
        if (weaponLocked && m_CurrentAmmo == maxAmmo) UnlockWeapon();
        isCooling = true;
    } else {
        isCooling = false;
    }
    // Infinite ammunition is handled apart because infinity divided by infinity is not a number.
    currentAmmoRatio = std::isinf(maxAmmo) ? 1.0f : (maxAmmo > 0.0f ? m_CurrentAmmo / maxAmmo : 0.0f);
}

// Charge grows only as far as it can be paid for; when ammunition falls short it stays where it
// is. With `maxChargeDuration` 2 and a dt of 0.1 s, a frame adds 0.05 and costs 0.05 times
// `ammoUsageRateWhileCharging`. A duration of zero or less fills the charge in one step.
void WeaponController::UpdateCharge(float dt) {
    if (!isCharging || currentCharge >= 1.0f) return;
    const float left = 1.0f - currentCharge;
    float added = maxChargeDuration <= 0.0f ? left : (1.0f / maxChargeDuration) * dt;
    added = std::min(added, left);
    const float ammoThisFrame = added * ammoUsageRateWhileCharging;
    if (m_CurrentAmmo >= ammoThisFrame) {
        UseAmmo(ammoThisFrame);
        currentCharge = std::clamp(currentCharge + added, 0.0f, 1.0f);
    }
}

void WeaponController::UpdateContinuousShootSound() {
    if (!useContinuousShootSound) return;
    const bool want = wantsToShoot_ && m_CurrentAmmo >= 1.0f;
    if (want && !continuousPlaying_) {
        PlaySound(continuousShootStartSFX);
        if (AudioSource* src = EnsureAudioSource()) {
            src->clip = continuousShootLoopSFX;
            src->loop = true;
            src->Play();
        }
        continuousPlaying_ = true;
    } else if (!want && continuousPlaying_) {
        // The loop and the one-shot sounds share one source, so the loop is stopped before the end
        // sound is played.
        if (loopSource_) loopSource_->Stop();
        PlaySound(continuousShootEndSFX);
        continuousPlaying_ = false;
    }
}

// Returns true when this call fired. The trigger state is stored even if no shot follows, because
// Update reads it for the continuous sound.
bool WeaponController::HandleShootInputs(bool inputDown, bool inputHeld, bool inputUp) {
    wantsToShoot_ = inputDown || inputHeld;
    switch (shootType) {
        case WeaponShootType::Manual:
            return inputDown && TryShoot();
        case WeaponShootType::Automatic:
            return inputHeld && TryShoot();
        case WeaponShootType::Charge:
            if (inputHeld) TryBeginCharge();
            if (inputUp || (automaticReleaseOnCharged && currentCharge >= 1.0f)) return TryReleaseCharge();
            return false;
    }
    return false;
}

bool WeaponController::TryBeginCharge() {
    if (isCharging || m_CurrentAmmo < ammoUsedOnStartCharge) return false;
    // What remains after the starting cost must still cover one bullet. With 1.5 ammunition and a
    // cost of 1, one bullet per shot gives floor(0.5) = 0 and is refused, while two give
    // floor(1.0) = 1 and pass.
    if (std::floor((m_CurrentAmmo - ammoUsedOnStartCharge) * static_cast<float>(bulletsPerShot)) < 1.0f) return false;
    if (!(m_LastTimeShot + delayBetweenShots < Time::time())) return false;
    UseAmmo(ammoUsedOnStartCharge);
    isCharging = true;
    return true;
}

bool WeaponController::TryReleaseCharge() {
    if (!isCharging) return false;
    // Fires before the charge is cleared, since the bullet count is computed from it.
    HandleShoot();
    currentCharge = 0.0f;
    isCharging = false;
    return true;
}

bool WeaponController::TryShoot() {
    if (m_CurrentAmmo < 1.0f || !(m_LastTimeShot + delayBetweenShots < Time::time()) || weaponLocked) return false;
    HandleShoot();
    // A shot costs 1 however many bullets it launches. It is taken after HandleShoot, so the shot
    // callbacks still see the earlier amount.
    if (!unlimitedBullets) m_CurrentAmmo -= 1.0f;
    return true;
}

Vector3 WeaponController::GetShotDirectionWithinSpread(const Transform& shootTransform) const {
    const Vector3 forward = shootTransform.forward();
    const Vector3 random = Random::insideUnitSphere();
    if (Vec3::Magnitude(random) < 1e-6f) return forward;
    const Quaternion toRandom = Quat::FromToRotation(forward, Vec3::Normalized(random));
    // Taking a fraction of the turn toward a random direction keeps the deviation within the
    // spread angle. With a spread of 10 degrees, a random direction 90 degrees away turns the shot
    // by 90 * 10 / 180 = 5 degrees.
    return Quat::Slerp(Quat::identity, toRandom, bulletSpreadAngle / 180.0f) * forward;
}

void WeaponController::HandleShoot() {
    CrosshairDot::shootEffect = true;  // the extra haptic comes with the feedback effects
    const int count = shootType == WeaponShootType::Charge
                          ? static_cast<int>(std::ceil(currentCharge * static_cast<float>(bulletsPerShot)))
                          : bulletsPerShot;
    const Transform& muzzle = weaponMuzzle ? *weaponMuzzle.Get() : transform();
    for (int i = 0; i < count; ++i) {
        const Vector3 direction = GetShotDirectionWithinSpread(muzzle);
        if (player) player->Shoot(this, direction, muzzle.position());
    }
    SpawnMuzzleFlash();
    m_LastTimeShot = Time::time();
    if (!useContinuousShootSound) PlaySound(shootSFX);
    if (onShoot) onShoot();
    if (OnShootProcessed) OnShootProcessed();
}

void WeaponController::SpawnMuzzleFlash() {
    if (!muzzleFlashTemplate || !weaponMuzzle) return;
    Transform& muzzle = *weaponMuzzle;
    GameObject& flash = Instantiate(muzzleFlashTemplate, muzzle.position(), muzzle.rotation(), &muzzle);
    // Drawn by the camera that draws the gun, so the gun never covers its own flash.
    flash.SetLayerRecursively(muzzle.gameObject().layer());
    if (unparentMuzzleFlash) flash.transform().SetParent(nullptr, true);
    Destroy(flash, kMuzzleFlashLifetime);
}

// The time is stamped even when nothing is deducted, so spending while charging also postpones
// reloading.
void WeaponController::UseAmmo(float amount) {
    if (!unlimitedBullets) m_CurrentAmmo = std::clamp(m_CurrentAmmo - amount, 0.0f, maxAmmo);
    m_LastTimeShot = Time::time();
}

void WeaponController::ShowWeapon(bool show) {
    if (weaponRoot) weaponRoot->SetActive(show);
    if (show) PlaySound(changeWeaponSFX);
    isWeaponActive = show;
}

// Fills the gun once; TryShoot and UseAmmo then stop deducting while the flag is set. A charge in
// progress is dropped without firing.
void WeaponController::UnlimitedBullets() {
    m_CurrentAmmo = maxAmmo;
    currentCharge = 0.0f;
    unlimitedBullets = true;
    weaponLocked = false;
    isCharging = false;
}

void WeaponController::UnlockWeapon() {
    weaponLocked = false;
    ReloadUI::animationActive = false;
    ReloadUI::update_ = true;
}

// The result is a fraction of full ammunition: a charge gun with a starting cost of 2, `maxAmmo` 8
// and one bullet per shot gives 0.25.
float WeaponController::GetAmmoNeededToShoot() const {
    const float perShot = shootType == WeaponShootType::Charge ? std::max(1.0f, ammoUsedOnStartCharge) : 1.0f;
    return perShot / (maxAmmo * static_cast<float>(bulletsPerShot));
}

// Adopts a source already on the object before adding one, and keeps the pointer for later calls.
AudioSource* WeaponController::EnsureAudioSource() {
    if (!loopSource_) loopSource_ = GetComponent<AudioSource>();
    if (!loopSource_) {
        loopSource_ = &gameObject().AddComponent<AudioSource>();
        loopSource_->outputGroup = "Weapons";
    }
    return loopSource_;
}

void WeaponController::PlaySound(const AudioClip& clip) {
    if (AudioSource* src = EnsureAudioSource()) src->PlayOneShot(clip);
}

}  // namespace hf
