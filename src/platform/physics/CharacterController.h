#pragma once
// A capsule moved by move-and-slide. It is a collider too: an upright capsule that triggers
// see, queries hit and dynamic bodies bounce off.
//
// Move(motion) sweeps the capsule along the motion, stops `skinWidth` short of what it hits
// and slides the rest along the surface, up to a few times per call, so it never passes
// through a collider at any speed. Surfaces steeper than `slopeLimit` are not climbed (the
// motion into them is dropped, falling along them still slides). While grounded, an obstacle
// up to `stepOffset` high is stepped onto when its top is walkable. The controller ignores
// triggers, colliders on its own object and its descendants, and layers the collision matrix
// says it does not touch. Between steps it sees other colliders where the last physics step
// (or Physics::SyncTransforms) left them.
//
// The capsule: `height` end to end (hemispheres included), `radius`, around `center` in the
// object's local space; it stays upright whatever the object's rotation. Changing height,
// radius or center takes effect at once (crouching).
#include <cstdint>

#include "platform/physics/Collider.h"

namespace hf {

enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags f) { return (set & f) != CollisionFlags::None; }

class CharacterController final : public Collider {
public:
    CharacterController() = default;

    // Moves by `motion` (world units, this frame's displacement) and returns what it touched:
    // Below (floor, any slope), Sides, Above (ceiling). A disabled or inactive controller does
    // not move and returns None. Motions shorter than minMoveDistance are skipped.
    CollisionFlags Move(const Vector3& motion);

    // Touched the ground during the last Move.
    bool isGrounded() const { return isGrounded_; }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // Displacement of the last Move divided by the frame time.
    Vector3 velocity() const { return velocity_; }

    float height() const { return height_; }
    void SetHeight(float height);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float skin);
    // Degrees from up.
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset);
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float d);
    // Pushes the capsule out of colliders it overlaps before each Move (a door closed on it,
    // a height change under a low ceiling).
    bool enableOverlapRecovery() const { return enableOverlapRecovery_; }
    void SetEnableOverlapRecovery(bool on) { enableOverlapRecovery_ = on; }

    // World-space centres of the bottom and top hemispheres at the current height.
    Vector3 bottomSphereCenter() const;
    Vector3 topSphereCenter() const;

    ColliderShape shape() const override;

private:
    float height_ = 2.0f;
    float radius_ = 0.5f;
    Vector3 center_{0.0f};
    float skinWidth_ = 0.08f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float minMoveDistance_ = 0.001f;
    bool enableOverlapRecovery_ = true;
    bool isGrounded_ = false;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_{0.0f};
};

}  // namespace hf
