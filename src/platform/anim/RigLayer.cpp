/*
 * Turns bones toward targets on top of whatever rotation they already have. Each aim keeps two
 * rotations between calls: the one it found on the bone and the one it last wrote. Comparing the
 * bone with the second tells whether the first is still valid, so repeated calls do not pile up.
 */
#include "platform/anim/RigLayer.h"

#include "platform/core/LiveComponents.h"

#include <algorithm>

namespace hf {

void RigLayer::AddAim(Transform& bone, Transform& target, const Vector3& aimAxis, float w, float maxDegrees) {
    Aim a;
    a.maxDegrees = maxDegrees;
    a.bone = Ref<Transform>(bone);
    a.target = Ref<Transform>(target);
    a.axis = Vec3::Normalized(aimAxis);
    a.weight = w;
    aims_.push_back(a);
}

void RigLayer::AddAim(Transform& bone, const Vector3& worldPoint, const Vector3& aimAxis, float w) {
    Aim a;
    a.bone = Ref<Transform>(bone);
    a.point = worldPoint;
    a.axis = Vec3::Normalized(aimAxis);
    a.weight = w;
    aims_.push_back(a);
}

void RigLayer::Apply() {
    const float layerWeight = std::clamp(weight, 0.0f, 1.0f);
    for (Aim& aim : aims_) ApplyAim(aim, layerWeight);
}

void RigLayer::ApplyAim(Aim& aim, float layerWeight) {
    Transform* bone = aim.bone.Get();
    if (!bone) return;
    // Someone else (an animator, game code) set the bone since our last write: that is its
    // rotation now. Otherwise it is still ours, and we aim again from the rotation we found.
    const Quaternion local = bone->localRotation();
    if (!aim.hasWritten || local != aim.written) aim.source = local;

    const float w = layerWeight * std::clamp(aim.weight, 0.0f, 1.0f);
    // Starting from the source means zero weight, or a target that has gone, hands the bone back
    // its own rotation.
    Quaternion result = aim.source;
    Transform* target = aim.target.Get();
    // A null target with a set id is one that has gone, so it must not fall back to `point`.
    if (w > 0.0f && (target || !aim.target.id())) {
        const Quaternion parentRotation = bone->parent() ? bone->parent()->rotation() : Quat::identity;
        const Quaternion world = parentRotation * aim.source;
        const Vector3 toTarget = (target ? target->position() : aim.point) - bone->position();
        const Vector3 facing = world * aim.axis;
        if (Vec3::Magnitude(toTarget) > 1e-5f) {
            Quaternion aimed = Quat::FromToRotation(facing, Vec3::Normalized(toTarget)) * world;
            if (aim.maxDegrees < 180.0f) aimed = Quat::RotateTowards(world, aimed, aim.maxDegrees);
            // The blend happens in world space; the inverse parent rotation brings it back to
            // local.
            result = glm::inverse(parentRotation) * Quat::Slerp(world, aimed, w);
        }
    }
    if (result != local) bone->SetLocalRotation(result);
    // Read back from the bone, so the next comparison uses exactly what the transform holds.
    aim.written = bone->localRotation();
    aim.hasWritten = true;
}

void RigLayer::OnEnable() { LiveComponents<RigLayer>::Of(scene()).Add(*this); }

void RigLayer::OnDisable() { LiveComponents<RigLayer>::Of(scene()).Remove(*this); }

}  // namespace hf
