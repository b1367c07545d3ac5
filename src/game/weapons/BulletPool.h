#pragma once
// The player's fixed bullet pool: parallel lists, index i describing pooled bullet i. Each shot
// takes the next slot in turn (wrapping at `bulletCount`), so a bullet still flying is taken
// back when its slot comes round again. Nothing is created or destroyed during a match:
// Populate builds the bullets once, parked out of the world and inactive.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class ProjectileBase;
class Bullet;
class BulletEffect;
class WeaponController;

// Per-bullet-set tables (index = hero index), copied into every pooled bullet.
struct BulletTables {
    std::vector<float> damages;
    std::vector<float> radius;
    std::vector<float> speed;
    std::vector<float> gravity;
    std::vector<float> correction;
};

class BulletPool : public Component {
public:
    // Name of the physics layer every pooled bullet sits on; bullets never touch each other.
    static constexpr const char* kBulletLayerName = "PlayerBullet";
    // Seconds an impact effect stays after the latest hit of its bullet.
    static constexpr float kImpactSeconds = 0.6f;

    std::vector<Ref<GameObject>> bulletObjects;
    std::vector<ProjectileBase*> projectiles;
    std::vector<Bullet*> bullets;
    std::vector<Ref<GameObject>> effects;
    std::vector<BulletEffect*> effectManagers;
    int bulletCount = 0;

    // Builds `count` bullets (tag "Bullet", a fast-moving sphere trigger on `layer`, Bullet,
    // ProjectileBase, ProjectileStandard) with one impact effect each, and fills the lists.
    // `layer` gets the name kBulletLayerName and ignores itself. Call once, when the scene is built.
    void Populate(int count, const BulletTables& tables, int layer, const AudioClip& impactClip);

    void Shoot(WeaponController* controller, const Vector3& shotDirection, const Vector3& muzzlePos,
               float extraDamage, bool isPoisonous);
    void UpdateBullets(int index);

    int shootCount() const { return shootCount_; }

private:
    int shootCount_ = 0;
    std::vector<bool> slotUsed_;
};

}  // namespace hf
