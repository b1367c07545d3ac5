#include "game/weapons/GunHeatPose.h"

#include <algorithm>

#include "game/weapons/WeaponController.h"
#include "platform/core/Time.h"

namespace hf {
namespace {
// Below this the pose is rest: nothing left worth writing each frame.
constexpr float kRestEpsilon = 1e-4f;
}  // namespace

void GunHeatPose::Start() {
    if (!pose) return;
    restPosition_ = pose->localPosition();
    restRotation_ = pose->localRotation();
}

void GunHeatPose::Target(Vector3& offset, Vector3& euler) const {
    offset = Vec3::zero;
    euler = Vec3::zero;
    if (!gun) return;
    if (gun->weaponLocked) {
        // It comes back up as it cools, the last of the way when the lock opens.
        const float w = std::max(overheatFloor, 1.0f - Mathf::Clamp01(gun->currentAmmoRatio));
        offset = overheatOffset * w;
        euler = overheatEuler * w;
    } else if (gun->isCooling) {
        offset = reloadOffset;
        euler = reloadEuler;
    }
}

void GunHeatPose::LateUpdate() {
    if (!pose) return;
    Vector3 targetOffset;
    Vector3 targetEuler;
    Target(targetOffset, targetEuler);
    const bool resting = Vec3::Magnitude(targetOffset) + Vec3::Magnitude(targetEuler) == 0.0f;
    if (resting && atRest_) return;  // still at rest: nothing changed
    const float dt = Time::deltaTime();
    offset_ = Vec3::Ease(offset_, targetOffset, sharpness, dt);
    euler_ = Vec3::Ease(euler_, targetEuler, sharpness, dt);
    if (resting && Vec3::Magnitude(offset_) < kRestEpsilon && Vec3::Magnitude(euler_) < kRestEpsilon * 100.0f) {
        offset_ = Vec3::zero;
        euler_ = Vec3::zero;
    }
    atRest_ = offset_ == Vec3::zero && euler_ == Vec3::zero;
    pose->SetLocalPosition(restPosition_ + offset_);
    pose->SetLocalRotation(restRotation_ * Quat::Euler(euler_));
}

}  // namespace hf
