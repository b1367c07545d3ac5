/*
 * Checks generated meshes by their geometry: counts, bounds, normals and the winding of their
 * triangles. A shared table pairs each primitive's factory with its expected figures, and two
 * tests run through it, building a fresh mesh per row. Winding is judged from the cross product of
 * a triangle's edges, compared with stored normals or with the direction from the centre. The
 * remaining tests cover facing, capsule clamping, combining, and ids and revisions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

#include "platform/render/Mesh.h"

namespace hf::testing {
namespace {

struct Primitive {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    size_t vertices;  // 0: not checked
    size_t triangles;
    Vector3 size;     // expected bounds size
    bool closed;      // every edge shared by exactly two triangles
};

const std::vector<Primitive>& Primitives() {
    // Counts follow from the segments. A plane of 3 has 4 * 4 vertices and 3 * 3 * 2 triangles.
    // The sphere repeats its seam column, giving 13 * 9 vertices, and its two pole rows have one
    // triangle per segment instead of two, hence 12 * 2 * 7. The box has 4 vertices per face, so
    // each face keeps its own flat normal.
    static const std::vector<Primitive> p = {
        {"box", [] { return Mesh::Box({2.0f, 1.0f, 3.0f}); }, 24, 12, {2.0f, 1.0f, 3.0f}, false},
        {"plane", [] { return Mesh::Plane(10.0f, 4.0f, 3); }, 16, 18, {10.0f, 0.0f, 4.0f}, false},
        {"quad", [] { return Mesh::Quad(2.0f, 1.0f); }, 4, 2, {2.0f, 1.0f, 0.0f}, false},
        {"sphere", [] { return Mesh::Sphere(0.5f, 12, 8); }, 13 * 9, 12 * 2 * 7, {1.0f, 1.0f, 1.0f}, false},
        {"cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, 12); }, 13 * 2 + 2 * 13, 12 * 2 + 2 * 12, {1.0f, 2.0f, 1.0f}, false},
        {"capsule", [] { return Mesh::Capsule(0.5f, 2.0f, 12, 4); }, 0, 0, {1.0f, 2.0f, 1.0f}, false},
    };
    return p;
}

// The result is left unnormalised: its direction follows the index order and its length is twice
// the area, so zero means a degenerate triangle.
Vector3 FaceCross(const Mesh& m, size_t tri) {
    const Vector3& a = m.positions[m.indices[tri * 3]];
    const Vector3& b = m.positions[m.indices[tri * 3 + 1]];
    const Vector3& c = m.positions[m.indices[tri * 3 + 2]];
    return glm::cross(b - a, c - a);
}

TEST(MeshTest, PrimitivesHaveTheExpectedCountsSizeAndValidIndices) {
    for (const Primitive& p : Primitives()) {
        SCOPED_TRACE(p.name);
        const auto m = p.make();
        if (p.vertices) {
            EXPECT_EQ(m->vertexCount(), p.vertices);
        }
        if (p.triangles) {
            EXPECT_EQ(m->triangleCount(), p.triangles);
        }
        EXPECT_EQ(m->indices.size() % 3, 0u);
        EXPECT_EQ(m->normals.size(), m->vertexCount());
        EXPECT_EQ(m->uvs.size(), m->vertexCount());
        for (uint32_t i : m->indices) ASSERT_LT(i, m->vertexCount());
        const Vector3 size = m->bounds().size();
        EXPECT_NEAR(size.x, p.size.x, 1e-4f);
        EXPECT_NEAR(size.y, p.size.y, 1e-4f);
        EXPECT_NEAR(size.z, p.size.z, 1e-4f);
        EXPECT_NEAR(glm::length(m->bounds().center), 0.0f, 1e-4f) << "primitives are centred";
    }
}

TEST(MeshTest, NormalsAreUnitLengthAndEveryTriangleWindsOutward) {
    for (const Primitive& p : Primitives()) {
        SCOPED_TRACE(p.name);
        const auto m = p.make();
        for (const Vector3& n : m->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
        for (size_t t = 0; t < m->triangleCount(); ++t) {
            const Vector3 cross = FaceCross(*m, t);
            ASSERT_GT(glm::length(cross), 0.0f) << "triangle " << t << " is degenerate";
            // All three corners are tested because on curved surfaces each has its own normal.
            for (int k = 0; k < 3; ++k) {
                ASSERT_GT(glm::dot(cross, m->normals[m->indices[t * 3 + k]]), 0.0f) << "triangle " << t;
            }
        }
    }
}

// This does not read the stored normals, so it also catches a mesh whose normals and winding are
// both flipped. It works because these solids are convex and centred on the origin, which puts
// each outward face on the same side as its centroid.
TEST(MeshTest, ClosedSolidsFaceAwayFromTheirCentre) {
    // Sphere and capsule normals are radial: a face pointing inward would be drawn inside out.
    for (const auto& m : {Mesh::Sphere(1.0f, 16, 10), Mesh::Capsule(0.4f, 2.0f, 16, 5), Mesh::Box()}) {
        for (size_t t = 0; t < m->triangleCount(); ++t) {
            const Vector3 centroid = (m->positions[m->indices[t * 3]] + m->positions[m->indices[t * 3 + 1]] +
                                      m->positions[m->indices[t * 3 + 2]]) / 3.0f;
            ASSERT_GT(glm::dot(FaceCross(*m, t), centroid), 0.0f);
        }
    }
}

TEST(MeshTest, OneSidedPrimitivesFaceTheirDocumentedWay) {
    const auto plane = Mesh::Plane();
    const auto quad = Mesh::Quad();
    for (const Vector3& n : plane->normals) EXPECT_EQ(n, Vec3::up);
    for (const Vector3& n : quad->normals) EXPECT_EQ(n, -Vec3::forward);
}

// A height of 0.2 is less than the two caps of radius 0.5 need, so the height is raised to 1.0.
TEST(MeshTest, CapsuleShorterThanItsDiameterBecomesASphere) {
    const auto m = Mesh::Capsule(0.5f, 0.2f);
    EXPECT_NEAR(m->bounds().size().y, 1.0f, 1e-4f);
}

TEST(MeshTest, CombinePlacesEachInstanceAndKeepsWindingUnderMirroring) {
    const auto box = Mesh::Box();
    Matrix4x4 moved = glm::translate(Matrix4x4(1.0f), Vector3(5.0f, 0.0f, 0.0f));
    Matrix4x4 mirrored = glm::scale(Matrix4x4(1.0f), Vector3(-1.0f, 1.0f, 1.0f));
    // The null mesh is skipped, leaving three instances. The moved unit box spans x from 4.5 to
    // 5.5, and the mirrored one covers the same space as the first.
    const auto combined = Mesh::Combine({{box, Matrix4x4(1.0f)}, {box, moved}, {nullptr, moved}, {box, mirrored}});
    EXPECT_EQ(combined->vertexCount(), 3 * box->vertexCount());
    EXPECT_EQ(combined->triangleCount(), 3 * box->triangleCount());
    EXPECT_NEAR(combined->bounds().max().x, 5.5f, 1e-5f);
    EXPECT_NEAR(combined->bounds().min().x, -0.5f, 1e-5f);
    // A scale of -1 on one axis reverses winding, so Combine has to reorder those indices for the
    // faces to agree with their normals. One corner per triangle is enough, as box faces are flat.
    for (size_t t = 0; t < combined->triangleCount(); ++t) {
        const Vector3 n = combined->normals[combined->indices[t * 3]];
        ASSERT_GT(glm::dot(FaceCross(*combined, t), n), 0.0f) << "triangle " << t;
    }
}

TEST(MeshTest, IdsAreUniqueAndEditsRaiseTheRevision) {
    const auto a = Mesh::Box();
    const auto b = Mesh::Box();
    EXPECT_NE(a->id(), b->id());
    const uint64_t before = a->revision();
    a->positions[0] = Vector3(10.0f, 0.0f, 0.0f);
    // Positions are edited directly, so this call is what raises the revision. The bounds read
    // afterwards must include the vertex pulled out to x = 10.
    a->MarkModified();
    EXPECT_GT(a->revision(), before);
    EXPECT_NEAR(a->bounds().max().x, 10.0f, 1e-5f);
}

}  // namespace
}  // namespace hf::testing
