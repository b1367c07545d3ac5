/*
 * Builds the bullets with their components wired together, then reuses them shot by shot. Populate
 * fills the parallel lists and loads set 0; Shoot picks the next slot, places the bullet at the
 * muzzle and launches it through its ProjectileBase; UpdateBullets switches the whole pool to
 * another set. The lists must stay aligned, because one slot number is used to index all of them.
 */
#include "game/weapons/BulletPool.h"

#include <string>

#include "game/match/Tags.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/ProjectileBase.h"
#include "game/weapons/ProjectileStandard.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"

namespace hf {
namespace {

// Length of a bullet from its root (back) to its tip (front).
constexpr float kBulletLength = 0.3f;

}  // namespace

void BulletPool::Populate(int count, const BulletTables& tables, int layer, const AudioClip& impactClip) {
    if (count < 1) {
        Log::Error("Bullet pool needs at least one bullet, got " + std::to_string(count));
        count = 1;
    }
    LayerMask::SetLayerName(layer, kBulletLayerName);
    Physics::IgnoreLayerCollision(layer, layer, true);
    Scene& s = scene();
    for (int i = 0; i < count; ++i) {
        GameObject& obj = s.CreateGameObject("Bullet " + std::to_string(i));
        obj.SetTag(tags::Bullet);
        obj.SetLayer(layer);
        obj.transform().SetPosition(ProjectileStandard::kParkPosition);
        auto& collider = obj.AddComponent<SphereCollider>(0.05f);
        collider.SetIsTrigger(true);
        collider.SetFastMover(true);
        auto& bullet = obj.AddComponent<Bullet>();
        bullet.damages = tables.damages;
        bullet.radius = tables.radius;
        bullet.speed = tables.speed;
        bullet.gravity = tables.gravity;
        bullet.correction = tables.correction;
        auto& base = obj.AddComponent<ProjectileBase>();
        auto& standard = obj.AddComponent<ProjectileStandard>();
        // The tip is a child of the bullet, so it moves and turns with it: a bullet at z = 2
        // facing along +z has its tip at z = 2.3.
        GameObject& tip = s.CreateGameObject("Tip", &obj.transform());
        tip.transform().SetLocalPosition(Vector3(0.0f, 0.0f, kBulletLength));
        standard.m_ProjectileBase = &base;
        standard.root = &obj.transform();
        standard.tip = &tip.transform();
        standard.impactSFXClip = impactClip;
        standard.bulletPool = this;
        // Shoot and UpdateBullets reach the flight component only through this link; without it
        // Shoot logs an error and fires nothing.
        base.standard = &standard;
        obj.SetActive(false);

        GameObject& fx = s.CreateGameObject("Impact " + std::to_string(i));
        fx.AddComponent<ParticleSystem>(ParticlePresets::Impact());
        fx.SetActive(false);

        bulletObjects.emplace_back(obj);
        projectiles.push_back(&base);
        bullets.push_back(&bullet);
        effects.emplace_back(fx);
        // A null entry keeps this list as long as the others; a manager put here before the slot's
        // first shot is picked up by that shot.
        effectManagers.push_back(nullptr);
    }
    bulletCount = static_cast<int>(bulletObjects.size());
    // Until a hero is loaded the bullets fly with the first set.
    UpdateBullets(0);
}

void BulletPool::Shoot(WeaponController* controller, const Vector3& shotDirection, const Vector3& muzzlePos,
                       float extraDamage, bool isPoisonous) {
    // The count is tested against the three lists that are indexed without a further check below.
    // The test for less than 1 comes first, since a negative count would turn huge in the cast.
    if (bulletCount < 1 || static_cast<size_t>(bulletCount) > bulletObjects.size() ||
        static_cast<size_t>(bulletCount) > projectiles.size() || static_cast<size_t>(bulletCount) > bullets.size()) {
        Log::Error("Pool not defined");
        return;
    }
    // The counter holds the last slot used and starts at 0, so a pool of 3 fires slots 1, 2, 0, 1.
    // A pool of 1 wraps to slot 0 every time.
    int i = shootCount_ + 1;
    if (i >= bulletCount) i = 0;
    shootCount_ = i;
    const auto slot = static_cast<size_t>(i);
    ProjectileBase* base = projectiles[slot];
    GameObject* obj = bulletObjects[slot].Get();
    if (!base || !obj || !base->standard) {
        Log::Error("Pool not defined");
        return;
    }
    base->standard->Reset();
    // Activation and placement come before the launch, so the bullet already stands at the muzzle,
    // facing along the shot, when base->Shoot runs.
    obj->SetActive(true);
    obj->transform().SetPositionAndRotation(muzzlePos, Quat::LookRotation(shotDirection, Vec3::up));
    // Restarting at the muzzle is a teleport, not a path the trigger sweep should follow.
    if (auto* c = obj->GetComponent<Collider>()) {
        c->ResetSweep();
        c->SetParked(false);
    }
    if (slotUsed_.size() < bulletObjects.size()) slotUsed_.resize(bulletObjects.size(), false);
    // Effect and manager are linked once, on the slot's first shot; replacing a list entry after
    // that has no effect on the bullet.
    if (!slotUsed_[slot]) {
        slotUsed_[slot] = true;
        if (slot < effects.size()) base->impactVFX = effects[slot];
        if (slot < effectManagers.size()) base->impactManager = effectManagers[slot];
    }
    base->Shoot(controller);
    // Both values are written on every shot, because a reused bullet still carries those of its
    // previous one.
    bullets[slot]->extraDamage = extraDamage;
    bullets[slot]->isPoisonous = isPoisonous;
}

void BulletPool::UpdateBullets(int index) {
    // One line for a bad set, not one per pooled bullet: the first bullet speaks for all.
    if (!bullets.empty() && bullets[0]) {
        ProjectileStandard* first = projectiles.empty() || !projectiles[0] ? nullptr : projectiles[0]->standard;
        bullets[0]->UpdateBullet(index, first);
        // A refused set leaves the bullet's index unchanged: asking for 9 while on 0 with 4 sets
        // stops here, and the other bullets keep their set too.
        if (bullets[0]->index != index) return;
    }
    for (size_t i = 1; i < bullets.size(); ++i) {
        if (!bullets[i]) continue;
        ProjectileStandard* standard = i < projectiles.size() && projectiles[i] ? projectiles[i]->standard : nullptr;
        bullets[i]->UpdateBullet(index, standard);
    }
}

}  // namespace hf
