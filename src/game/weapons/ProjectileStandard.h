#pragma once
// The flight of a pooled player bullet: straight along its forward axis at `speed`, bent from
// the muzzle line onto the weapon camera's line over `trajectoryCorrectionDistance` units
// (0: at once, negative: never), pulled down by `gravityDownAcceleration`, and stopped by the
// first valid collider its sphere of `radius` sweeps into (from the last root position to the
// tip, each frame). A hit shows the impact effect and sound and parks the bullet below the map.
//
// Valid hits: not the firing owner's colliders, not objects marked IgnoreHitDetection, and no
// trigger volume unless it carries a Damageable. There is no lifetime: a bullet that hits
// nothing flies on until its pool slot is reused.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"

namespace hf {

class ProjectileBase;
class ParticleSystem;
class BulletPool;
struct RaycastHit;

class ProjectileStandard : public Component {
public:
    // Parked bullets wait here, below every map.
    static inline const Vector3 kParkPosition{0.0f, -100.0f, 0.0f};

    ProjectileBase* m_ProjectileBase = nullptr;
    float radius = 0.01f;
    Ref<Transform> root;
    Ref<Transform> tip;
    float impactVFXSpawnOffset = 0.1f;
    AudioClip impactSFXClip;
    LayerMaskBits hittableLayers = LayerMask::Everything;
    float speed = 20.0f;  // units per second
    float gravityDownAcceleration = 0.0f;
    float trajectoryCorrectionDistance = -1.0f;
    bool inheritWeaponVelocity = false;
    Ref<ParticleSystem> trail;
    BulletPool* bulletPool = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Reset();
    void StopBullet();
    void ResetTrail();
    void OnHit(const Vector3& point, const Vector3& normal, Collider* collider);
    bool IsHitValid(const RaycastHit& hit) const;

    bool active = false;
    bool trailActive = false;
    Vector3 velocity() const { return velocity_; }
    bool hasTrajectoryOverride() const { return hasTrajectoryOverride_; }
    Vector3 trajectoryCorrectionVector() const { return correctionVector_; }
    Vector3 consumedTrajectoryCorrectionVector() const { return consumedCorrection_; }

private:
    void OnShoot();
    void ApplyCorrection();
    void SweepForHits();
    void CheckSpawnInside();
    Vector3 RootPosition() const;
    Vector3 TipPosition() const;

    Vector3 lastRootPosition_{0.0f};
    Vector3 velocity_{0.0f};
    bool hasTrajectoryOverride_ = false;
    float shootTime_ = 0.0f;
    Vector3 correctionVector_{0.0f};
    Vector3 consumedCorrection_{0.0f};
    std::vector<Collider*> ignoredColliders_;
};

}  // namespace hf
