#pragma once
// The held gun's overheat and reload motion, driven by the gun's own state: while the gun is
// locked (overheated) `pose` swings down and rolls over with the muzzle tipped up, and comes
// back up as the ammunition refills; while it merely reloads after a pause it dips a little;
// otherwise it eases back to rest. The motion is for the eye only: the muzzle is not under
// `pose`, so bullets keep leaving along the aim.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace hf {

class WeaponController;

class GunHeatPose : public Component {
public:
    Ref<WeaponController> gun;
    Ref<Transform> pose;
    // Offsets from rest, in the gun's space (units and Euler degrees).
    // Overheated, the gun swings down and out to the right, rolled over, muzzle tipped up: the
    // middle of the view stays clear while the hero cannot shoot.
    Vector3 overheatOffset{0.04f, -0.09f, -0.04f};
    Vector3 overheatEuler{-14.0f, 12.0f, -28.0f};
    Vector3 reloadOffset{0.0f, -0.025f, -0.01f};
    Vector3 reloadEuler{6.0f, 0.0f, 10.0f};
    // Share of the overheat pose still held when the ammunition is back to full.
    float overheatFloor = 0.35f;
    float sharpness = 10.0f;  // per second

    void Start() override;
    void LateUpdate() override;

    Vector3 offset() const { return offset_; }
    Vector3 euler() const { return euler_; }

private:
    void Target(Vector3& offset, Vector3& euler) const;

    Vector3 restPosition_{0.0f};
    Quaternion restRotation_{Quat::identity};
    Vector3 offset_{0.0f};
    Vector3 euler_{0.0f};
    bool atRest_ = true;
};

}  // namespace hf
