#pragma once
// The touch trigger: every frame a ray from this object along its forward axis looks for a
// hostile bot ("Red", or its "Assistor" capsule) and holds `shooting` down while one is under
// the crosshair; the weapon manager feeds `shooting` into the active gun. With aim assist on,
// a second ray pulls the view toward a bot's assist centre while the bot is farther than
// `distanceLimit`. With auto-shoot switched off the fire button drives `shooting` instead
// (ManualShoot / StopManualShoot) and neither auto-fire nor assist runs.
//
// Put it on the object whose position and forward axis are the aiming ray (the first-person
// camera). Rays have unlimited length. Main thread only; all calls take effect at once.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"

namespace hf {

class Player;
class PlayerWeaponsManager;
class PlayerCharacterController;
class Enemy;
class Assistor;
class Transform;
struct RaycastHit;

class AutoShoot : public Component {
public:
    Player* player = nullptr;
    // Receives the aim-down-sights requests (`aiming`); may be null.
    PlayerWeaponsManager* manager = nullptr;
    // Receives the assist angles; may be null (then assist does nothing).
    PlayerCharacterController* controller = nullptr;
    // Stored key of the auto-shoot switch.
    std::string save_name = "auto_shoot";
    // Keep the scene's switches instead of the stored settings.
    bool demo_mode = false;
    // Auto-shoot switch. (Shadows Component::enabled() on purpose: this is the setting, not
    // the component's own switch.)
    bool enabled = false;
    // The trigger: true while shots should be fired.
    bool shooting = false;
    // Raise the manager's `aiming` while shooting.
    bool enableAutoAim = false;
    bool enableAssist = false;
    // Run aim assist but never fire automatically.
    bool onlyAssist = false;
    // Scales the aiming direction before it is normalised; must be positive. Not a ray length.
    float range = 1.0f;
    // Auto-fire allowed; false while an ultimate drives the gun.
    bool active = true;
    // Layers the firing ray can hit.
    LayerMaskBits hitMask = LayerMask::Everything;
    // Assist pulls only toward bots farther than this, in world units.
    float distanceLimit = 5.0f;

    void Start() override;
    void Update() override;

    // Unless demo_mode: enabled = stored int under save_name is 1; enableAssist = "aim_assist" is 1.
    void Load();
    void SetState(bool state);
    void StartShooting();
    void StopShooting();
    void StopAiming();
    void WeaponChanging();
    // Fire button pressed / released; only act while auto-shoot is off.
    void ManualShoot();
    void StopManualShoot();
    // An ultimate takes the gun (Deactivate) and gives it back (Activate).
    void Deactivate();
    void Activate();
    // End of match.
    void Freeze();
    void PlayerDead();

    // The current target and assist target, for the HUD and tests.
    Enemy* enemy() const;
    GameObject* enemyObj() const;
    Assistor* assistor() const;
    Transform* center() const;

private:
    bool CastAim(RaycastHit& hit, LayerMaskBits mask) const;
    // Takes the bot behind a "Red" or "Assistor" hit as the target; false for any other tag.
    bool TakeTarget(const RaycastHit& hit);
    bool TargetAlive() const;
    void AcquireCheck();
    void KeepFiringCheck();
    void AssistCheck();
    bool AimAllowed() const;

    Ref<Enemy> enemy_;
    Ref<GameObject> enemyObj_;
    Ref<Assistor> assistor_;
    Ref<Transform> center_;
};

}  // namespace hf
