#pragma once
// One gun instance: ammunition with an overheat lock, fire rate, spread, several bullets per
// shot, charge shots, muzzle flash and sounds, and the unlimited-bullets state of an ultimate.
// Every bullet goes to `player` (Player::Shoot), which adds bonus damage and launches it.
//
// Ammunition is a float in [0, maxAmmo]; a shot needs at least 1. Once it falls below 1 the gun
// locks and reloads at `lockReloadRate` until it is exactly full again. Times are game seconds.
#include <functional>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

namespace hf {

class Player;
class AudioSource;

enum class WeaponShootType { Manual = 0, Automatic = 1, Charge = 2 };

struct CrosshairData {
    std::string crosshairSprite;
    int crosshairSize = 32;
    Color crosshairColor = Color::white;
};

class WeaponController : public Component {
public:
    std::string weaponName;
    std::string weaponIcon;
    int weaponAmmoIndex = 0;
    CrosshairData crosshairDataDefault;
    CrosshairData crosshairDataTargetInSight;
    Ref<GameObject> weaponRoot;
    Ref<Transform> weaponMuzzle;
    WeaponShootType shootType = WeaponShootType::Automatic;
    float delayBetweenShots = 0.2f;  // seconds
    float bulletSpreadAngle = 0.0f;  // degrees
    int bulletsPerShot = 1;
    float recoilForce = 1.0f;
    float aimZoomRatio = 1.0f;
    Vector3 aimOffset{0.0f};
    float ammoReloadRate = 1.0f;  // per second
    float lockReloadRate = 1.0f;  // per second, while locked
    float ammoReloadDelay = 2.0f; // seconds after the last shot
    float maxAmmo = 8.0f;
    bool automaticReleaseOnCharged = false;
    float maxChargeDuration = 2.0f;
    float ammoUsedOnStartCharge = 1.0f;
    float ammoUsageRateWhileCharging = 1.0f;
    Prefab muzzleFlashTemplate;
    bool unparentMuzzleFlash = false;
    AudioClip shootSFX;
    AudioClip changeWeaponSFX;
    bool useContinuousShootSound = false;
    AudioClip continuousShootStartSFX;
    AudioClip continuousShootLoopSFX;
    AudioClip continuousShootEndSFX;
    // Invoked after each shot, in this order.
    std::function<void()> onShoot;
    std::function<void()> OnShootProcessed;

    float m_CurrentAmmo = 0.0f;
    float m_LastTimeShot = -1e9f;
    Ref<GameObject> owner;
    const Prefab* sourceTemplate = nullptr;
    bool isCharging = false;
    float currentCharge = 0.0f;
    float currentAmmoRatio = 1.0f;
    bool isWeaponActive = false;
    bool isCooling = false;
    Vector3 muzzleWorldVelocity{0.0f};
    Player* player = nullptr;
    bool unlimitedBullets = false;
    bool weaponLocked = false;

    // Seconds a flash lives.
    static constexpr float kMuzzleFlashLifetime = 2.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool HandleShootInputs(bool inputDown, bool inputHeld, bool inputUp);
    bool TryShoot();
    void UseAmmo(float amount);
    void ShowWeapon(bool show);
    void UnlimitedBullets();
    void UnlockWeapon();
    float GetAmmoNeededToShoot() const;
    Vector3 GetShotDirectionWithinSpread(const Transform& shootTransform) const;

private:
    void UpdateAmmo(float dt);
    void UpdateCharge(float dt);
    void UpdateContinuousShootSound();
    bool TryBeginCharge();
    bool TryReleaseCharge();
    void HandleShoot();
    void SpawnMuzzleFlash();
    void PlaySound(const AudioClip& clip);
    AudioSource* EnsureAudioSource();

    bool wantsToShoot_ = false;
    Vector3 lastMuzzlePosition_{0.0f};
    AudioSource* loopSource_ = nullptr;
    bool continuousPlaying_ = false;
};

}  // namespace hf
