/*
 * Decides whether the hero's trigger is held, and keeps the answer in `shooting`. While enabled,
 * Update casts a ray along the aim: AcquireCheck looks for a living enemy to start on, and
 * KeepFiringCheck looks for a reason to stop. The target is remembered between frames so that a
 * change of enemy can be noticed. A separate ray steers the aim assist. While not enabled,
 * ManualShoot and StopManualShoot set the same flag.
 */
#include "game/player/AutoShoot.h"

#include "game/bots/Assistor.h"
#include "game/bots/Enemy.h"
#include "game/match/Tags.h"
#include "game/player/Player.h"
#include "game/player/PlayerCharacterController.h"
#include "game/progression/PrefKeys.h"
#include "game/weapons/PlayerWeaponsManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

void AutoShoot::Start() {
    active = true;
    shooting = false;
    Load();
}

void AutoShoot::Load() {
    // Demo mode keeps the current switches and ignores the stored ones.
    if (demo_mode) return;
    enabled = PlayerPrefs::GetInt(save_name) == 1;
    enableAssist = PlayerPrefs::GetInt(prefs::aim_assist) == 1;
}

void AutoShoot::Update() {
    // Auto-shoot off: the fire button owns the trigger and no assist runs.
    if (!enabled) return;
    if (Player::alive && active) {
        if (!onlyAssist) {
            if (shooting) {
                KeepFiringCheck();
            } else {
                AcquireCheck();
            }
        }
        if (enableAssist) AssistCheck();
    }
    // Stands outside the block above, which is skipped once the player is dead, so a death still
    // releases the trigger.
    if (!Player::alive && shooting) shooting = false;
}

bool AutoShoot::CastAim(RaycastHit& hit, LayerMaskBits mask) const {
    // The bots' hit volumes and assist capsules are triggers, so the rays must see triggers.
    const Vector3 direction = Vec3::Normalized(transform().forward() * range);
    return Physics::Raycast(transform().position(), direction, hit, kInfiniteDistance, mask,
                            QueryTriggerInteraction::Collide);
}

// Remembers the enemy behind a hit, either the body itself or the one its Assistor points to. True
// means the tag matched, not that an Enemy was found, so callers also ask TargetAlive. Other tags
// leave the old target in place.
bool AutoShoot::TakeTarget(const RaycastHit& hit) {
    GameObject& obj = *hit.gameObject;
    if (obj.CompareTag(tags::Red)) {
        enemyObj_ = &obj;
        enemy_ = obj.GetComponent<Enemy>();
        return true;
    }
    if (obj.CompareTag(tags::Assistor)) {
        const Assistor* a = obj.GetComponent<Assistor>();
        enemyObj_ = a ? a->enemyObj : Ref<GameObject>();
        enemy_ = a ? a->enemy : nullptr;
        return true;
    }
    return false;
}

bool AutoShoot::TargetAlive() const {
    const Enemy* e = enemy_.Get();
    // A missing enemy counts as dead.
    return e && e->alive;
}

void AutoShoot::AcquireCheck() {
    RaycastHit hit;
    if (!CastAim(hit, hitMask) || !active || !hit.gameObject) return;
    if (TakeTarget(hit) && TargetAlive()) StartShooting();
}

void AutoShoot::KeepFiringCheck() {
    RaycastHit hit;
    // A ray that hits nothing leaves `shooting` as it was.
    if (!CastAim(hit, hitMask) || !active || !hit.gameObject) return;
    GameObject& obj = *hit.gameObject;
    if (obj.CompareTag(tags::Red)) {
        // Moving onto another body switches target without releasing the trigger. If the new one
        // is dead, firing lasts until the next check, which finds the same object remembered and
        // stops in the branch below.
        if (enemyObj_.Get() != &obj) {
            TakeTarget(hit);
            if (TargetAlive()) StartShooting();
        } else if (!TargetAlive()) {
            shooting = false;
        }
    } else if (obj.CompareTag(tags::Assistor)) {
        TakeTarget(hit);
        if (TargetAlive()) StartShooting();
    }
    // Bullets and grass in front of the target do not interrupt the fire; anything else does.
    const bool seeThrough = obj.CompareTag(tags::Red) || obj.CompareTag(tags::BulletRed) ||
                            obj.CompareTag(tags::BulletBlue) || obj.CompareTag(tags::Grass) ||
                            obj.CompareTag(tags::Assistor);
    if (!seeThrough) shooting = false;
}

void AutoShoot::AssistCheck() {
    RaycastHit hit;
    // Uses the default layers instead of hitMask, so the assist can be blocked by objects the
    // firing ray ignores.
    if (!CastAim(hit, Physics::DefaultRaycastLayers) || !hit.gameObject) return;
    GameObject& obj = *hit.gameObject;
    if (!obj.CompareTag(tags::Assistor)) {
        // Looking at anything else ends the assist; a ray that hits nothing returns above and does
        // not.
        if (controller) controller->StopAssist();
        return;
    }
    Assistor* a = obj.GetComponent<Assistor>();
    assistor_ = a;
    center_ = a ? a->center : nullptr;
    // assistor_ and center_ are already updated here, so their accessors show what is aimed at
    // even when no assist follows.
    if (!a || !a->enabled || !center_) return;
    // Near bots are left to the player's own aim.
    const float distance = Vec3::Distance(transform().position(), obj.transform().position());
    // With a distanceLimit of 10, a bot at 12 is assisted, while one at 8 or exactly 10 is not.
    if (distance > distanceLimit && controller) controller->Assist(center_->position());
}

// Guards both raising and lowering the aim in StartShooting and StopAiming.
bool AutoShoot::AimAllowed() const { return manager && manager->enableAim && enableAutoAim; }

void AutoShoot::SetState(bool state) {
    // Cleared whatever `state` is, so AimAllowed is false from here on and firing no longer
    // changes `aiming`.
    enableAutoAim = false;
    if (!manager) return;
    manager->enableAuto = state;
    manager->enableAim = true;
}

void AutoShoot::StartShooting() {
    shooting = true;
    if (AimAllowed()) manager->aiming = true;
}

void AutoShoot::StopShooting() { shooting = false; }

void AutoShoot::StopAiming() {
    if (AimAllowed()) manager->aiming = false;
}

void AutoShoot::WeaponChanging() {
    // Skips AimAllowed, so the aim drops even when automatic aiming is off.
    if (manager) manager->aiming = false;
}

void AutoShoot::ManualShoot() {
    // Ignored while auto-shoot is enabled, since Update then decides the flag.
    if (!enabled && active) shooting = true;
}

void AutoShoot::StopManualShoot() {
    if (!enabled) shooting = false;
}

void AutoShoot::Deactivate() {
    active = false;
    // Update runs neither firing check while inactive, so the trigger has to be released here.
    shooting = false;
}

void AutoShoot::Activate() { active = true; }

void AutoShoot::Freeze() {
    // Stops Update's checks but leaves `active` alone, so ManualShoot can still fire.
    enabled = false;
    shooting = false;
}

void AutoShoot::PlayerDead() {
    shooting = false;
    StopAllRoutines();
    StopAiming();
}

// These can return null: an object tagged Assistor without that component clears them.
Enemy* AutoShoot::enemy() const { return enemy_.Get(); }
GameObject* AutoShoot::enemyObj() const { return enemyObj_.Get(); }
Assistor* AutoShoot::assistor() const { return assistor_.Get(); }
Transform* AutoShoot::center() const { return center_.Get(); }

}  // namespace hf
