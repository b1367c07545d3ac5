/*
 * Generates primitive meshes and merges existing ones into one set of arrays. MeshBuilder appends
 * to a new mesh: Vertex returns an index and Triangle takes three of them, so vertices must exist
 * before the triangles that use them. Round shapes describe a profile from top to bottom that
 * Lathe turns around Y, while Combine copies arrays directly and looks after the winding itself.
 * The factories finish with RecalculateBounds, because filling the public arrays does not update
 * the stored bounds.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace hf {
namespace {

// Atomic, so meshes constructed on different threads cannot draw the same number; the first one
// gets 1.
std::atomic<uint64_t> g_nextMeshId{1};

// Collects vertices and triangles; triangles are oriented from their vertex normals so every
// generator gets the outward winding without bookkeeping of its own.
class MeshBuilder {
public:
    explicit MeshBuilder(Mesh& mesh) : m_(mesh) {}

    // Appends to all three arrays together, which keeps them the same length and lets one index
    // address position, normal and texture coordinate.
    uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        m_.positions.push_back(p);
        m_.normals.push_back(Vec3::Normalized(n));
        m_.uvs.push_back(uv);
        return static_cast<uint32_t>(m_.positions.size() - 1);
    }

    // Adds the triangle facing the way its vertex normals point; skips degenerate ones.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vector3& pa = m_.positions[a];
        const Vector3 n = glm::cross(m_.positions[b] - pa, m_.positions[c] - pa);
        // The cross product is twice the triangle's area long, so this compares a squared length.
        // It drops the collapsed half of each quad that touches a pole in Lathe.
        if (glm::dot(n, n) < 1e-14f) return;
        const Vector3 ref = m_.normals[a] + m_.normals[b] + m_.normals[c];
        // A negative dot product means the face looks against its vertex normals; swapping two
        // corners reverses it. Callers must therefore supply outward normals, but may list corners
        // in either direction.
        if (glm::dot(n, ref) < 0.0f) std::swap(b, c);
        m_.indices.insert(m_.indices.end(), {a, b, c});
    }

    // Corners in order around the quad.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A flat face: centre, the two half-axes spanning it (texture u and v), outward normal.
    void Face(const Vector3& center, const Vector3& u, const Vector3& v, const Vector3& n) {
        const uint32_t a = Vertex(center - u - v, n, {0.0f, 0.0f});
        const uint32_t b = Vertex(center + u - v, n, {1.0f, 0.0f});
        const uint32_t c = Vertex(center + u + v, n, {1.0f, 1.0f});
        const uint32_t d = Vertex(center - u + v, n, {0.0f, 1.0f});
        Quad(a, b, c, d);
    }

    // One point of a surface of revolution around Y: radius, height, the normal in the (r, y)
    // plane and the v texture coordinate.
    struct ProfilePoint {
        float r, y, nr, ny, v;
    };

    // Places one row of vertices per profile point, then joins neighbouring rows with quads. Rows
    // start at the current vertex count, so a mesh may already hold other parts.
    void Lathe(const std::vector<ProfilePoint>& profile, int segments) {
        const uint32_t base = static_cast<uint32_t>(m_.positions.size());
        // The first and last column share positions but carry u = 0 and u = 1. With a single
        // shared column, the last quad would run the texture backwards across its whole width.
        const int columns = segments + 1;  // the seam column is doubled for the texture
        for (const ProfilePoint& p : profile) {
            for (int s = 0; s <= segments; ++s) {
                const float t = static_cast<float>(s) / static_cast<float>(segments);
                const float angle = t * 2.0f * Mathf::PI;
                const float sx = std::sin(angle);
                const float cz = std::cos(angle);
                Vertex({p.r * sx, p.y, p.r * cz}, {p.nr * sx, p.ny, p.nr * cz}, {t, p.v});
            }
        }
        for (size_t i = 0; i + 1 < profile.size(); ++i) {
            for (int s = 0; s < segments; ++s) {
                // With 24 segments a row has 25 vertices, so row 2, column 3 is base + 53 and the
                // vertex in the row after it is base + 78.
                const uint32_t a = base + static_cast<uint32_t>(static_cast<int>(i) * columns + s);
                const uint32_t d = a + static_cast<uint32_t>(columns);
                Quad(a, a + 1, d + 1, d);
            }
        }
    }

    // A flat disc at height y facing up (+1) or down (-1).
    void Disc(float radius, float y, float facing, int segments) {
        const Vector3 n(0.0f, facing, 0.0f);
        // The disc has its own vertices even where it meets a cylinder's side, since the two need
        // different normals for a hard edge.
        const uint32_t center = Vertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(m_.positions.size());
        for (int s = 0; s < segments; ++s) {
            const float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Mathf::PI;
            const float x = std::sin(angle);
            const float z = std::cos(angle);
            Vertex({radius * x, y, radius * z}, n, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
        }
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = first + static_cast<uint32_t>(s);
            // The modulo joins the last rim vertex to the first. No doubled seam is needed here,
            // as the texture is laid flat over the disc instead of wrapped around it.
            const uint32_t b = first + static_cast<uint32_t>((s + 1) % segments);
            Triangle(center, a, b);
        }
    }

private:
    Mesh& m_;
};

// Quarter circle from the equator (angle 0) to a pole (angle +-90 degrees), `rings` steps.
void AddArc(std::vector<MeshBuilder::ProfilePoint>& out, float radius, float centerY, float fromDeg, float toDeg,
            int rings, float v0, float v1) {
    // Both ends are included, so `rings` steps add rings + 1 points. The cosine and sine serve as
    // the normal too, because a sphere's normal is the direction from its centre.
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        const float a = (fromDeg + (toDeg - fromDeg) * t) * Mathf::Deg2Rad;
        const float c = std::cos(a);
        const float s = std::sin(a);
        out.push_back({radius * c, centerY + radius * s, c, s, v0 + (v1 - v0) * t});
    }
}

}  // namespace

Mesh::Mesh() : id_(g_nextMeshId++) {}

// Leaves the revision alone; MarkModified is the call that also signals a change.
void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex instead of zero keeps the origin out of the box: x values from 5
    // to 7 give exactly 5..7.
    Vector3 lo = positions.front();
    Vector3 hi = positions.front();
    for (const Vector3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::MarkModified() {
    RecalculateBounds();
    ++revision_;
}

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh);
    // Face takes half-axes from the centre, so a size of 2 puts the faces at -1 and +1.
    const Vector3 h = size * 0.5f;
    // Side faces keep texture v pointing up; u runs left to right as seen from outside.
    b.Face({h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, Vec3::right);
    b.Face({-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, -Vec3::right);
    b.Face({0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, Vec3::up);
    b.Face({0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, -Vec3::up);
    b.Face({0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, Vec3::forward);
    b.Face({0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, -Vec3::forward);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int cells) {
    // At least one cell, since the loops below divide by this count.
    cells = std::max(1, cells);
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh);
    const int columns = cells + 1;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(cells);
            const float v = static_cast<float>(z) / static_cast<float>(cells);
            b.Vertex({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, Vec3::up, {u, v});
        }
    }
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            const uint32_t a = static_cast<uint32_t>(z * columns + x);
            // With cells = 2 there are 3 columns, so the cell at x = 1, z = 1 starts at vertex 4
            // and uses corners 4, 5, 8 and 7.
            b.Quad(a, a + 1, a + 1 + static_cast<uint32_t>(columns), a + static_cast<uint32_t>(columns));
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh);
    b.Face(Vec3::zero, {width * 0.5f, 0.0f, 0.0f}, {0.0f, height * 0.5f, 0.0f}, -Vec3::forward);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    // Fewer than three segments or two rings could not enclose a volume, so smaller requests are
    // raised.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    auto mesh = std::make_shared<Mesh>();
    std::vector<MeshBuilder::ProfilePoint> profile;
    // Runs from the north pole to the south pole while v falls from 1 to 0. The defaults of 24
    // segments and 16 rings give 17 rows of 25 vertices.
    AddArc(profile, radius, 0.0f, 90.0f, -90.0f, rings, 1.0f, 0.0f);
    MeshBuilder(*mesh).Lathe(profile, segments);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh);
    const float h = height * 0.5f;
    // Both points have a purely horizontal normal, so the side is shaded round but straight along
    // its height.
    b.Lathe({{radius, h, 1.0f, 0.0f, 1.0f}, {radius, -h, 1.0f, 0.0f, 0.0f}}, segments);
    b.Disc(radius, h, 1.0f, segments);
    b.Disc(radius, -h, -1.0f, segments);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(3, segments);
    capRings = std::max(1, capRings);
    // Below twice the radius the hemispheres would overlap and `half` would turn negative.
    height = std::max(height, radius * 2.0f);
    const float half = height * 0.5f - radius;  // centre height of each hemisphere
    auto mesh = std::make_shared<Mesh>();
    std::vector<MeshBuilder::ProfilePoint> profile;
    // Each cap takes radius / height of the texture's v. Radius 0.5 and height 2 give 0.25: the
    // top cap covers 1 to 0.75, the side 0.75 to 0.25 and the bottom cap the rest.
    const float capV = radius / height;
    AddArc(profile, radius, half, 90.0f, 0.0f, capRings, 1.0f, 1.0f - capV);
    if (half > 0.0f) profile.push_back({radius, -half, 1.0f, 0.0f, capV});
    AddArc(profile, radius, -half, 0.0f, -90.0f, capRings, capV, 0.0f);
    MeshBuilder(*mesh).Lathe(profile, segments);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<CombineInstance>& instances) {
    auto out = std::make_shared<Mesh>();
    // Decided before copying, so the result has either a colour for every vertex or none at all.
    const bool colored = std::any_of(instances.begin(), instances.end(), [](const CombineInstance& i) {
        return i.mesh && (!i.mesh->colors.empty() || i.color != Color::white);
    });
    for (const CombineInstance& inst : instances) {
        if (!inst.mesh) continue;
        const Mesh& m = *inst.mesh;
        // Source indices count from zero within their own mesh, so they are shifted by the
        // vertices already copied.
        const uint32_t base = static_cast<uint32_t>(out->positions.size());
        // The inverse transpose keeps normals perpendicular under uneven scale: with a scale of
        // (2, 1, 1), a normal along (1, 1, 0) turns towards (0.5, 1, 0), not (2, 1, 0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(inst.transform)));
        // A negative determinant, such as from a scale of -1 on one axis, turns triangles inside
        // out; swapping two indices below turns them back.
        const bool mirrored = glm::determinant(glm::mat3(inst.transform)) < 0.0f;
        for (size_t i = 0; i < m.positions.size(); ++i) {
            out->positions.push_back(Vector3(inst.transform * Vector4(m.positions[i], 1.0f)));
            // Attribute lists shorter than the positions are filled in: normals with up, texture
            // coordinates with zero, colours with white.
            out->normals.push_back(i < m.normals.size() ? Vec3::Normalized(normalMatrix * m.normals[i]) : Vec3::up);
            out->uvs.push_back((i < m.uvs.size() ? m.uvs[i] : Vector2(0.0f)) * inst.uvScale);
            if (colored) out->colors.push_back((i < m.colors.size() ? m.colors[i] : Color::white) * inst.color);
        }
        // Written as i + 2 < size so that an empty list does not wrap the unsigned subtraction,
        // and a trailing incomplete triangle is ignored.
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const uint32_t a = base + m.indices[i];
            const uint32_t b = base + m.indices[i + 1];
            const uint32_t c = base + m.indices[i + 2];
            if (mirrored) {
                out->indices.insert(out->indices.end(), {a, c, b});
            } else {
                out->indices.insert(out->indices.end(), {a, b, c});
            }
        }
    }
    out->RecalculateBounds();
    return out;
}

}  // namespace hf
