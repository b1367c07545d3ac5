#pragma once
#include "platform/physics/Collider.h"

namespace hf {

// A capsule along a local axis (`direction` 0 = X, 1 = Y, 2 = Z). `height` runs end to end,
// hemispheres included; a height below twice the radius makes a sphere.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1, const Vector3& center = Vector3(0.0f))
        : radius_(radius), height_(height), direction_(direction), center_(center) {}

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    // Values outside 0..2 are refused with an error line.
    void SetDirection(int direction);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
    Vector3 center_{0.0f};
};

}  // namespace hf
