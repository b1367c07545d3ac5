#pragma once
#include "platform/physics/Collider.h"

namespace hf {

// A sphere around `center`; non-uniform scale uses the largest axis.
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vector3& center = Vector3(0.0f)) : radius_(radius), center_(center) {}

    float radius() const { return radius_; }
    void SetRadius(float radius);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    Vector3 center_{0.0f};
};

}  // namespace hf
