#pragma once
// The hero's weapon manager: up to 9 weapon slots whose guns are instantiated under
// `weaponParentSocket`, the trigger routed into the active gun, weapon switching (put the old gun
// down, the new one up, `weaponSwitchDelay` seconds each) and the view-model motion of the
// socket (aim zoom, bob, recoil). Nothing runs before the first load (Start or UpdateGuns).
//
// Update reads the inputs and fires; LateUpdate moves the socket and the fields of view, so it
// sees the recoil of this frame's shots.
#include <array>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Prefab.h"

namespace hf {

class Camera;
class Player;
class PlayerInputHandler;
class WeaponController;
// Wired by later work; null until then.
class AutoShoot;
class PlayerCharacterController;

enum class WeaponSwitchState { Up, Down, PutDownPrevious, PutUpNew };

class PlayerWeaponsManager : public Component {
public:
    static constexpr int kSlotCount = 9;

    std::vector<const Prefab*> startingWeapons;
    Ref<Camera> weaponCamera;
    // The world camera whose field of view aiming zooms; the player's camera when unset.
    Ref<Camera> mainCamera;
    Ref<Transform> weaponParentSocket;
    Ref<Transform> defaultWeaponPosition;
    Ref<Transform> aimingWeaponPosition;
    Ref<Transform> downWeaponPosition;
    float bobFrequency = 10.0f;
    float bobSharpness = 10.0f;
    float defaultBobAmount = 0.05f;
    float aimingBobAmount = 0.02f;
    float recoilSharpness = 50.0f;
    float maxRecoilDistance = 0.5f;
    float recoilRestitutionSharpness = 10.0f;
    float aimingAnimationSpeed = 10.0f;
    float defaultFOV = 60.0f;
    float weaponFOVMultiplier = 1.0f;
    float weaponSwitchDelay = 1.0f;
    LayerMaskBits FPSWeaponLayer = 0;
    int activeWeaponIndex = -1;
    WeaponSwitchState switchState = WeaponSwitchState::Down;
    bool weaponsLoaded = false;
    bool enableAuto = false;
    bool enableAim = false;
    bool aiming = false;
    bool hasFired = false;
    bool pc_mode = true;
    AutoShoot* autoShoot = nullptr;
    // The trigger in touch play (auto-shoot's `shooting`); auto-shoot writes it each frame.
    bool autoShooting = false;
    PlayerCharacterController* characterController = nullptr;
    Player* player = nullptr;
    bool isAiming = false;
    bool isPointingAtEnemy = false;

    // Listeners of the three weapon events; the manager itself shows a gun switched to.
    std::vector<std::function<void(WeaponController*)>> onSwitchedToWeapon;
    std::vector<std::function<void(WeaponController*)>> onAddedWeapon;
    std::vector<std::function<void(WeaponController*, int)>> onRemovedWeapon;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Reloads the slots from startingWeapons: guns no longer listed are destroyed.
    void UpdateGuns();
    bool AddWeapon(const Prefab* weaponTemplate);
    bool RemoveWeapon(WeaponController* weaponInstance);
    WeaponController* HasWeapon(const Prefab* weaponTemplate) const;
    void SwitchWeapon(bool ascendingOrder);
    void SwitchToWeaponIndex(int newWeaponIndex, bool force = false);
    WeaponController* GetActiveWeapon() const;
    // Null for a negative or too large index, or an empty slot.
    WeaponController* GetWeaponAtSlotIndex(int index) const;

    Vector3 weaponMainLocalPosition() const { return mainLocalPosition_; }
    Vector3 accumulatedRecoil() const { return accumulatedRecoil_; }
    Vector3 weaponRecoilLocalPosition() const { return recoilLocalPosition_; }

private:
    void Load();
    // Reloading keeps guns still listed and destroys the others.
    void DropWeaponsNotIn(const std::vector<const Prefab*>& keep);
    void HandleFiring();
    void HandleSwitchRequests();
    void UpdateAiming(float dt);
    void UpdateBob(float dt);
    void UpdateRecoil(float dt);
    void UpdateSwitching();
    void SetFov(float fov);
    float CurrentFov() const;
    Camera* WorldCamera() const;
    int WeaponLayer() const;
    Vector3 LocalPositionOf(const Ref<Transform>& t) const;
    void OnWeaponSwitched(WeaponController* newWeapon);
    int GetDistanceBetweenWeaponSlots(int from, int to, bool ascending) const;

    std::array<Ref<WeaponController>, kSlotCount> slots_{};
    PlayerInputHandler* input_ = nullptr;
    Vector3 mainLocalPosition_{0.0f};
    Vector3 bobLocalPosition_{0.0f};
    Vector3 recoilLocalPosition_{0.0f};
    Vector3 accumulatedRecoil_{0.0f};
    float bobFactor_ = 0.0f;
    float timeStartedSwitch_ = 0.0f;
    int newWeaponIndex_ = -1;
    bool listening_ = false;
};

}  // namespace hf
