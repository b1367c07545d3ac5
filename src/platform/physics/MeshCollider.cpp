/*
 * Holds shared ownership of an immutable triangle mesh and rebuilds the registered body when it is
 * replaced.
 */
#include "platform/physics/MeshCollider.h"

namespace hf {

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.mesh = mesh_;
    return s;
}

}  // namespace hf
