/*
 * Launches a pooled bullet, moves it frame by frame and ends its flight at the nearest valid hit.
 * The launch arrives through the handler installed in OnEnable; Reset has to run before the launch
 * data is filled in, because it zeroes that data. OnShoot prepares velocity, correction and
 * ignored colliders, and Update then moves, corrects, turns and sweeps in that order.
 * `lastRootPosition_` links the frames: it measures the distance flown for the correction and is
 * where the sweep starts. The launch check and the sweep both end in OnHit, which clears `active`
 * and so stops Update.
 */
#include "game/weapons/ProjectileStandard.h"

#include <algorithm>

#include "game/weapons/Damageable.h"
#include "game/weapons/IgnoreHitDetection.h"
#include "game/weapons/PlayerWeaponsManager.h"
#include "game/weapons/ProjectileBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

namespace hf {
namespace {

// Lengths up to this count as zero, which avoids dividing by a vanishing length and absorbs
// rounding when the correction is nearly used up.
constexpr float kEpsilon = 1e-5f;

}  // namespace

void ProjectileStandard::Awake() {
    if (!m_ProjectileBase) m_ProjectileBase = GetComponent<ProjectileBase>();
}

void ProjectileStandard::OnEnable() {
    if (!m_ProjectileBase) m_ProjectileBase = GetComponent<ProjectileBase>();
    // The handler holds a bare pointer to this component, so it may be called only while the
    // component exists.
    if (m_ProjectileBase) m_ProjectileBase->onShoot = [this] { OnShoot(); };
}

Vector3 ProjectileStandard::RootPosition() const { return root ? root->position() : transform().position(); }
Vector3 ProjectileStandard::TipPosition() const { return tip ? tip->position() : transform().position(); }

void ProjectileStandard::Reset() {
    ResetTrail();
    shootTime_ = 0.0f;
    velocity_ = Vec3::zero;
    lastRootPosition_ = Vec3::zero;
    correctionVector_ = Vec3::zero;
    consumedCorrection_ = Vec3::zero;
    if (m_ProjectileBase) {
        m_ProjectileBase->inheritedMuzzleVelocity = Vec3::zero;
        m_ProjectileBase->initialDirection = Vec3::zero;
        m_ProjectileBase->initialPosition = Vec3::zero;
    }
    active = true;
}

void ProjectileStandard::ResetTrail() {
    if (trail) trail->Stop(true);
    trailActive = false;
}

void ProjectileStandard::OnShoot() {
    if (trail && !trailActive) {
        trail->Play();
        trailActive = true;
    }
    shootTime_ = Time::time();
    // Recorded before the inherited offset below is applied, so the first sweep also covers that
    // stretch.
    lastRootPosition_ = RootPosition();
    velocity_ = transform().forward() * speed;
    // A pooled bullet can change hands, so the previous owner's colliders are dropped even when
    // there is no new owner. The list is taken at launch: colliders the owner gains later are not
    // ignored.
    ignoredColliders_.clear();
    GameObject* owner = m_ProjectileBase ? m_ProjectileBase->owner.Get() : nullptr;
    if (owner) ignoredColliders_ = owner->GetComponentsInChildren<Collider>(true);
    const Vector3 inherited = m_ProjectileBase ? m_ProjectileBase->inheritedMuzzleVelocity : Vec3::zero;
    transform().SetPosition(transform().position() + inherited * Time::deltaTime());

    auto* manager = owner ? owner->GetComponent<PlayerWeaponsManager>() : nullptr;
    Camera* camera = manager ? manager->weaponCamera.Get() : nullptr;
    // Without an owner, weapons manager or camera the bullet keeps the velocity set above and goes
    // without the new correction and the wall check. Past this point `m_ProjectileBase` is
    // non-null, since the camera was reached through its owner.
    if (!camera) {
        Log::Error("something is missing");
        return;
    }
    const Vector3 cameraToMuzzle = m_ProjectileBase->initialPosition - camera->transform().position();
    // Removing the part along the view leaves the sideways offset from the muzzle to the camera's
    // axis. With the camera at the origin looking along +z and the muzzle at (0.2, -0.1, 0.5),
    // this is (-0.2, 0.1, 0).
    correctionVector_ = Vec3::ProjectOnPlane(-cameraToMuzzle, camera->transform().forward());
    hasTrajectoryOverride_ = true;
    if (trajectoryCorrectionDistance == 0.0f) {
        transform().SetPosition(transform().position() + correctionVector_);
        consumedCorrection_ = correctionVector_;
        hasTrajectoryOverride_ = false;
    } else if (trajectoryCorrectionDistance < 0.0f) {
        hasTrajectoryOverride_ = false;
    }
    // A muzzle poking into a wall: the ray from the camera to the muzzle finds the wall first.
    const float length = Vec3::Magnitude(cameraToMuzzle);
    if (length <= kEpsilon) return;
    auto hits = Physics::RaycastAll(camera->transform().position(), cameraToMuzzle / length, length, hittableLayers,
                                    QueryTriggerInteraction::Collide);
    const RaycastHit* best = nullptr;
    for (const auto& h : hits) {
        if (IsHitValid(h) && (!best || h.distance < best->distance)) best = &h;
    }
    if (best) OnHit(best->point, best->normal, best->collider);
}

void ProjectileStandard::Update() {
    if (!active) return;
    const float dt = Time::deltaTime();
    Vector3 position = transform().position() + velocity_ * dt;
    if (inheritWeaponVelocity && m_ProjectileBase) position += m_ProjectileBase->inheritedMuzzleVelocity * dt;
    transform().SetPosition(position);
    ApplyCorrection();
    if (Vec3::Magnitude(velocity_) > 0.0f) transform().SetRotation(Quat::LookRotation(velocity_, Vec3::up));
    // Gravity changes the velocity after the move, so it bends the path from the next frame on.
    // With an acceleration of 10 and a dt of 0.1 s, each frame adds 1 unit per second downward.
    if (gravityDownAcceleration > 0.0f) velocity_ += Vector3(0.0f, -1.0f, 0.0f) * gravityDownAcceleration * dt;
    SweepForHits();
    // A hit has already moved the bullet to its parking spot, so the root is recorded only while
    // it still flies.
    if (active) lastRootPosition_ = RootPosition();
}

// Spreads the correction in proportion to the distance flown. With a correction 0.2 long and a
// correction distance of 5, a frame that moves the root by 1 unit shifts the bullet by 0.04.
void ProjectileStandard::ApplyCorrection() {
    if (!hasTrajectoryOverride_) return;
    const float total = Vec3::Magnitude(correctionVector_);
    const float consumed = Vec3::Magnitude(consumedCorrection_);
    if (consumed >= total - kEpsilon) {
        hasTrajectoryOverride_ = false;
        return;
    }
    const float moved = Vec3::Distance(RootPosition(), lastRootPosition_);
    Vector3 step = (moved / trajectoryCorrectionDistance) * correctionVector_;
    // The last step is cut to what is left, so a long frame cannot carry the bullet past the
    // camera's line.
    step = Vec3::ClampMagnitude(step, total - consumed);
    consumedCorrection_ += step;
    transform().SetPosition(transform().position() + step);
    if (Vec3::Magnitude(consumedCorrection_) >= total - kEpsilon) hasTrajectoryOverride_ = false;
}

// Starting at the previous root catches thin colliders lying between two frames' positions: at
// speed 20 and a dt of 0.05 s the bullet jumps a whole unit.
void ProjectileStandard::SweepForHits() {
    const Vector3 from = lastRootPosition_;
    const Vector3 path = TipPosition() - from;
    const float distance = Vec3::Magnitude(path);
    if (distance <= kEpsilon) return;
    auto hits = Physics::SphereCastAll(from, radius, path / distance, distance, hittableLayers,
                                       QueryTriggerInteraction::Collide);
    const RaycastHit* best = nullptr;
    for (const auto& h : hits) {
        // Filtering comes before the distance comparison, so an ignored collider in front does not
        // hide a valid one behind it.
        if (IsHitValid(h) && (!best || h.distance < best->distance)) best = &h;
    }
    if (!best) return;
    if (best->distance <= 0.0f) {
        // Started inside: the impact is where the bullet is, facing back along its path.
        OnHit(RootPosition(), -transform().forward(), best->collider);
    } else {
        OnHit(best->point, best->normal, best->collider);
    }
}

bool ProjectileStandard::IsHitValid(const RaycastHit& hit) const {
    Collider* c = hit.collider;
    if (!c) return false;
    if (c->GetComponent<IgnoreHitDetection>()) return false;
    if (c->isTrigger() && !c->GetComponent<Damageable>()) return false;
    return std::find(ignoredColliders_.begin(), ignoredColliders_.end(), c) == ignoredColliders_.end();
}

// The effect object is moved and restarted, not created, so a hit that comes while it still plays
// takes it away from the earlier point.
void ProjectileStandard::OnHit(const Vector3& point, const Vector3& normal, Collider*) {
    if (m_ProjectileBase && m_ProjectileBase->impactVFX) {
        GameObject& fx = *m_ProjectileBase->impactVFX;
        fx.transform().SetPosition(point + normal * impactVFXSpawnOffset);
        // A zero normal gives no direction to look along, so the effect then keeps its rotation.
        if (Vec3::Magnitude(normal) > kEpsilon) fx.transform().SetRotation(Quat::LookRotation(normal, Vec3::up));
        fx.SetActive(true);
        // The impact effect restarts from its first frame on every hit.
        if (auto* particles = fx.GetComponent<ParticleSystem>()) particles->Play();
    }
    if (impactSFXClip) AudioSource::PlayClipAtPoint(impactSFXClip, point, 1.0f, "Impact", 1.0f, 3.0f);
    StopBullet();
}

void ProjectileStandard::StopBullet() {
    transform().SetPosition(kParkPosition);
    if (auto* c = GetComponent<Collider>()) {
        c->ResetSweep();
        // Waiting in the pool, it takes no part in physics.
        c->SetParked(true);
    }
    velocity_ = Vec3::zero;
    ResetTrail();
    active = false;
}

}  // namespace hf
