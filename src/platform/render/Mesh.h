#pragma once
// Triangle mesh data on the CPU: positions, normals, texture coordinates and indices.
//
// Winding: every triangle (a, b, c) is ordered so that cross(b - a, c - a) points out of the
// surface, which is clockwise as seen from outside in our left-handed world. The generators
// build the primitives of the game's procedural art, centred on the origin like the common
// engines' built-in shapes. Meshes are shared between renderers through shared_ptr; after
// editing the arrays call MarkModified so the renderer uploads the new data.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace hf {

class Mesh;

struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    Matrix4x4 transform{1.0f};  // placed into the combined mesh with this matrix
    Color color = Color::white;  // multiplies the instance's vertex colours (baked into the mesh)
    Vector2 uvScale{1.0f, 1.0f};  // multiplies its texture coordinates (a material's repeats)
};

class Mesh {
public:
    Mesh();

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    // Optional, one per vertex: display-space colours that multiply the material's colour
    // (alpha too). Vertices past the end of the list are white.
    std::vector<Color> colors;
    std::vector<uint32_t> indices;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();

    // Unique for the life of the process; never reused by another mesh.
    uint64_t id() const { return id_; }
    // Grows on MarkModified; the renderer re-uploads when it changes.
    uint64_t revision() const { return revision_; }
    // Recomputes the bounds and tells the renderer the data changed.
    void MarkModified();

    // A box of `size` (1 x 1 x 1 by default): 24 vertices, 12 triangles, one normal per face.
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vec3::one);
    // A flat plane in XZ facing +Y, `width` x `depth` units (10 x 10 like the usual plane),
    // split into `cells` x `cells` quads.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int cells = 1);
    // A quad in XY facing -Z (seen by a camera looking down +Z), `width` x `height` units.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    // A UV sphere: `segments` around (>= 3), `rings` from pole to pole (>= 2).
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // A cylinder along Y of total `height`, with caps.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // A capsule along Y of total `height` (caps included; clamped to at least 2 x radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 6);

    // One mesh holding every instance with its transform applied (mirroring transforms keep
    // the outward winding). Null meshes are skipped. The result has vertex colours when any
    // instance has them or a colour other than white.
    static std::shared_ptr<Mesh> Combine(const std::vector<CombineInstance>& instances);

private:
    uint64_t id_;
    uint64_t revision_ = 1;
    Bounds bounds_;
};

}  // namespace hf
