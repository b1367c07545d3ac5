#pragma once
#include <memory>

#include "platform/physics/Collider.h"

namespace hf {

// A static triangle mesh in local space (walls, floors, props). It never moves with a dynamic
// body and cannot be a fast mover; as a trigger it reports overlaps like any other collider.
class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<const TriangleMesh> mesh) : mesh_(std::move(mesh)) {}

    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
    // Index triples outside the vertex list are dropped with a warning when the shape is built.
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);

    ColliderShape shape() const override;

private:
    std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace hf
