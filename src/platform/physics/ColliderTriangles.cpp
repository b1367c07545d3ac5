/*
 * Turns a collider shape into world-space triangles appended to the caller's lists, whose existing
 * content is kept. AppendShapeTriangles picks a builder by kind: boxes and rounded shapes compute
 * their points locally, transform them and pass each triangle to AddOutward, which settles the
 * winding. Meshes bypass that step and copy their own vertices and index order. New indices are
 * offset by the vertex count found on entry, so several colliders can share one pair of lists.
 */
#include "platform/physics/ColliderTriangles.h"

#include <algorithm>
#include <cmath>

namespace hf {
namespace {

// Together with kRings this sets the cost of each sphere or capsule: (2 * kRings + 1) * kSegments,
// or 72, quads before the empty triangles at the poles are skipped.
constexpr int kSegments = 8;  // around a sphere or capsule
constexpr int kRings = 4;     // per hemisphere

// Adds a triangle, flipping it when its front does not face away from `inside`.
void AddOutward(std::vector<Vector3>& v, std::vector<int>& idx, const Vector3& a, const Vector3& b, const Vector3& c,
                const Vector3& inside) {
    // Every triangle gets three vertices of its own, with none shared, so a box adds 12 triangles
    // and 36 vertices.
    const int base = static_cast<int>(v.size());
    const Vector3 n = glm::cross(b - a, c - a);
    // The normal is compared with the direction from `inside` to the triangle's centroid. A
    // negative result means it faces inward, and swapping b and c turns it round. As the points
    // are already in world space, this also holds under a mirroring scale.
    const bool flip = glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f;
    v.push_back(a);
    v.push_back(flip ? c : b);
    v.push_back(flip ? b : c);
    idx.insert(idx.end(), {base, base + 1, base + 2});
}

Vector3 Apply(const Matrix4x4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }

void AppendBox(const ColliderShape& s, const Matrix4x4& m, std::vector<Vector3>& v, std::vector<int>& idx) {
    const Vector3 h = s.size * 0.5f;
    Vector3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the positive side on x, y and z: corner 5 (binary 101) is
        // +x, -y, +z. The faces table below relies on this numbering.
        const Vector3 local = s.center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corner[i] = Apply(m, local);
    }
    const Vector3 inside = Apply(m, s.center);
    // Each face as four corner indices around it.
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        AddOutward(v, idx, corner[f[0]], corner[f[1]], corner[f[2]], inside);
        AddOutward(v, idx, corner[f[0]], corner[f[2]], corner[f[3]], inside);
    }
}

// A sphere or capsule as rings of points along the axis; a sphere is a capsule without a
// middle. `axis` and `across` vectors are local.
void AppendRounded(const ColliderShape& s, const Matrix4x4& m, std::vector<Vector3>& v, std::vector<int>& idx) {
    const bool capsule = s.kind == ColliderShape::Kind::Capsule;
    // The axis number indexes a vector below, so it must stay within 0..2. A sphere can use any
    // axis and takes Y.
    const int a = capsule ? std::clamp(s.direction, 0, 2) : 1;
    Vector3 axis(0.0f), u(0.0f), w(0.0f);
    axis[a] = 1.0f;
    // The modulo picks the two other axes: for a = 1, u is Z and w is X.
    u[(a + 1) % 3] = 1.0f;
    w[(a + 2) % 3] = 1.0f;
    const float r = s.radius;
    // Half the length of the straight middle: height 2 and radius 0.5 give 0.5. A capsule shorter
    // than its diameter gives 0 and comes out as a sphere.
    const float half = capsule ? std::max(s.height * 0.5f - r, 0.0f) : 0.0f;
    std::vector<std::vector<Vector3>> rings;
    for (int i = 0; i <= 2 * kRings + 1; ++i) {
        // Rings 0..kRings: bottom hemisphere; kRings+1..2kRings+1: top hemisphere.
        const bool top = i > kRings;
        // The equator is made twice, once for each hemisphere: i = 4 and i = 5 both give k = 4 and
        // phi = 0, but lie at -half and +half. The band between them is the capsule's straight
        // side.
        const int k = top ? i - 1 : i;
        const float phi = -Mathf::PI / 2 + Mathf::PI * static_cast<float>(k) / static_cast<float>(2 * kRings);
        const float along = r * std::sin(phi) + (top ? half : -half);
        const float rad = r * std::cos(phi);
        std::vector<Vector3> ring;
        for (int j = 0; j < kSegments; ++j) {
            const float t = 2.0f * Mathf::PI * static_cast<float>(j) / kSegments;
            ring.push_back(Apply(m, s.center + axis * along + (u * std::cos(t) + w * std::sin(t)) * rad));
        }
        rings.push_back(std::move(ring));
    }
    const Vector3 bottom = Apply(m, s.center - axis * half), topC = Apply(m, s.center + axis * half);
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        // Bands 0 to 3 take the bottom centre, band 4 the middle and bands 5 to 8 the top centre,
        // so the reference point lies behind the surface being wound.
        const Vector3 inside = i < static_cast<size_t>(kRings) ? bottom : (i > static_cast<size_t>(kRings) ? topC : (bottom + topC) * 0.5f);
        for (int j = 0; j < kSegments; ++j) {
            const int n = (j + 1) % kSegments;
            const Vector3 p0 = rings[i][j], p1 = rings[i][n], p2 = rings[i + 1][n], p3 = rings[i + 1][j];
            // At the poles a ring shrinks to a point, so one triangle of each quad has no area:
            // the first in the lowest band, the second in the highest.
            if (glm::length(p1 - p0) > 1e-6f) AddOutward(v, idx, p0, p1, p2, inside);
            if (glm::length(p2 - p3) > 1e-6f) AddOutward(v, idx, p0, p2, p3, inside);
        }
    }
}

void AppendMesh(const ColliderShape& s, const Matrix4x4& m, std::vector<Vector3>& v, std::vector<int>& idx) {
    if (!s.mesh) return;
    const int base = static_cast<int>(v.size());
    const int n = static_cast<int>(s.mesh->vertices.size());
    for (const Vector3& p : s.mesh->vertices) v.push_back(Apply(m, p));
    const auto& in = s.mesh->indices;
    // Stops before an incomplete triple: with 7 indices, two triangles are read and the last index
    // is ignored.
    for (size_t i = 0; i + 2 < in.size(); i += 3) {
        // Checked against the mesh's own vertex count before base is added: with 4 vertices, the
        // triple 0, 1, 4 is skipped. Otherwise it could point into another collider's vertices.
        if (std::min({in[i], in[i + 1], in[i + 2]}) < 0 || std::max({in[i], in[i + 1], in[i + 2]}) >= n) continue;
        idx.insert(idx.end(), {base + in[i], base + in[i + 1], base + in[i + 2]});
    }
}

}  // namespace

void AppendShapeTriangles(const ColliderShape& shape, const Matrix4x4& localToWorld, std::vector<Vector3>& vertices,
                          std::vector<int>& indices) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: AppendBox(shape, localToWorld, vertices, indices); break;
        case ColliderShape::Kind::Sphere:
        case ColliderShape::Kind::Capsule: AppendRounded(shape, localToWorld, vertices, indices); break;
        case ColliderShape::Kind::Mesh: AppendMesh(shape, localToWorld, vertices, indices); break;
    }
}

}  // namespace hf
