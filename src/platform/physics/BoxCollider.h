#pragma once
#include "platform/physics/Collider.h"

namespace hf {

// An oriented box: `size` is the full edge lengths in local units, around `center`.
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& size, const Vector3& center = Vector3(0.0f)) : size_(size), center_(center) {}

    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    ColliderShape shape() const override;

private:
    Vector3 size_{1.0f};
    Vector3 center_{0.0f};
};

}  // namespace hf
