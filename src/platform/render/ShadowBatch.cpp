/*
 * Bakes each mesh's transform into its copied vertices and shifts its indices past the vertices
 * already held, so many meshes read as one list.
 */
#include "platform/render/ShadowBatch.h"

#include "platform/render/Mesh.h"

namespace hf {

void ShadowBatch::Add(const Mesh& mesh, const Matrix4x4& model) {
    const auto base = static_cast<uint32_t>(positions_.size());
    for (const Vector3& p : mesh.positions) positions_.emplace_back(model * Vector4(p, 1.0f));
    // Negative for an odd number of mirrored axes: scale (-1, 1, 1) swaps corners, (-1, -1, 1)
    // does not.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    // Drops an incomplete last triangle: 7 indices count as 6, keeping i + 2 in range.
    const size_t count = mesh.indices.size() - mesh.indices.size() % 3;
    for (size_t i = 0; i < count; i += 3) {
        indices_.push_back(base + mesh.indices[i]);
        indices_.push_back(base + mesh.indices[mirrored ? i + 2 : i + 1]);
        indices_.push_back(base + mesh.indices[mirrored ? i + 1 : i + 2]);
    }
}

void ShadowBatch::Clear() {
    positions_.clear();
    indices_.clear();
}

}  // namespace hf
