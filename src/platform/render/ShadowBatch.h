#pragma once
// Shadow casters gathered into one world-space triangle list, so a light's depth pass draws the
// many small shapes of the figures in one call instead of one each: on a software rasteriser
// every draw costs as much as a few thousand shadow-map pixels.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace hf {

class Mesh;

class ShadowBatch {
public:
    // Meshes with more vertices than this are drawn on their own: moving them to world space
    // each frame would cost more than the draw it saves (the combined map geometry).
    static constexpr size_t kMaxMeshVertices = 512;

    // Adds the mesh's triangles placed by `model`. A mirroring transform has each triangle's
    // corners swapped, so every triangle keeps the outward winding of Mesh.
    void Add(const Mesh& mesh, const Matrix4x4& model);
    void Clear();
    bool empty() const { return indices_.empty(); }

    const std::vector<Vector3>& positions() const { return positions_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    std::vector<Vector3> positions_;
    std::vector<uint32_t> indices_;
};

}  // namespace hf
