#pragma once
// A layer of procedural constraints on top of the animation, faded in and out by `weight`.
//
// An aim constraint turns a bone so that its aim axis (in the bone's own space) points at a
// target transform or a world point; the turn is blended from the bone's animated rotation by
// `weight` × the constraint's own weight (each clamped to [0, 1]). At weight 0 the bone is
// left exactly as the animation (or game code) put it. `maxDegrees` bounds how far the aim
// may turn the bone from its animated rotation: a target behind or beside the character, or
// one that swings past close by, turns it to the edge of that cone and no further.
//
// Frame hook: AnimationService applies every enabled layer on an active object after all the
// animators of the frame, constraints in the order added. A layer remembers the rotation it
// wrote, so a bone nobody else moves is aimed from its own rotation, not from last frame's aim.
// Constraints whose bone has gone are skipped. Main thread only.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace hf {

class RigLayer final : public Component {
public:
    // How much the layer applies, in [0, 1] (values outside are clamped when applied).
    float weight = 1.0f;

    // Aims `bone` at `target` (followed as it moves).
    void AddAim(Transform& bone, Transform& target, const Vector3& aimAxis = Vec3::forward, float weight = 1.0f,
                float maxDegrees = 180.0f);
    // Aims `bone` at a fixed world point.
    void AddAim(Transform& bone, const Vector3& worldPoint, const Vector3& aimAxis = Vec3::forward,
                float weight = 1.0f);
    void ClearConstraints() { aims_.clear(); }
    int constraintCount() const { return static_cast<int>(aims_.size()); }

    // Applies the constraints once; AnimationService calls it each frame.
    void Apply();

    // Joins and leaves the scene's list that AnimationService applies.
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Aim {
        Ref<Transform> bone;
        Ref<Transform> target;  // empty: aim at `point`
        Vector3 point{0.0f};
        Vector3 axis = Vec3::forward;
        float weight = 1.0f;
        float maxDegrees = 180.0f;
        Quaternion source = Quat::identity;  // the bone's own rotation before this layer
        Quaternion written = Quat::identity;
        bool hasWritten = false;
    };
    void ApplyAim(Aim& aim, float layerWeight);

    std::vector<Aim> aims_;
};

}  // namespace hf
