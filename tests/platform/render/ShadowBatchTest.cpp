/*
 * Checks that meshes merged into one shadow batch keep correct triangles. Placed boxes go in
 * through Add, and a helper reads the world-space positions and indices back as triangles to see
 * which way they face. A second test puts two different meshes in one batch, where the later
 * indices must be shifted past the earlier vertices, then empties it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Mesh.h"
#include "platform/render/ShadowBatch.h"

namespace hf::testing {
namespace {

// Every triangle of a box placed by `model` faces away from the box's centre, as Mesh's
// winding promises: the depth pass culls by that winding, so a flipped triangle would cast
// from the wrong side.
void ExpectOutwardFaces(const ShadowBatch& batch, const Vector3& centre, const std::string& label) {
    const auto& p = batch.positions();
    const auto& idx = batch.indices();
    ASSERT_EQ(idx.size() % 3, 0u) << label;
    for (size_t i = 0; i < idx.size(); i += 3) {
        const Vector3 a = p[idx[i]];
        const Vector3 b = p[idx[i + 1]];
        const Vector3 c = p[idx[i + 2]];
        const Vector3 normal = glm::cross(b - a, c - a);
        // Valid because a box is convex and `centre` lies inside it: the line from there to a
        // triangle's centroid points out of the box.
        const Vector3 outward = (a + b + c) / 3.0f - centre;
        EXPECT_GT(glm::dot(normal, outward), 0.0f) << label << ", triangle " << i / 3;
    }
}

TEST(ShadowBatchTest, PlacedMeshesKeepTheirOutwardWindingMirroredOrNot) {
    const auto box = Mesh::Box();
    struct Case {
        const char* label;
        Matrix4x4 model;
    };
    const Vector3 at(3.0f, 1.0f, -2.0f);
    // Scaling acts before the move, so the boxes stay centred on `at`. The sign of the scale
    // factors' product decides the winding: -1 in x alone reverses it, while -2 * -0.5 * 1 = 1
    // leaves it as it was.
    const Case cases[] = {
        {"moved", glm::translate(Matrix4x4(1.0f), at)},
        {"mirrored in x", glm::scale(glm::translate(Matrix4x4(1.0f), at), Vector3(-1.0f, 1.0f, 1.0f))},
        {"mirrored in x and y", glm::scale(glm::translate(Matrix4x4(1.0f), at), Vector3(-2.0f, -0.5f, 1.0f))},
        {"turned and stretched",
         glm::scale(glm::rotate(glm::translate(Matrix4x4(1.0f), at), 0.7f, Vector3(0.0f, 1.0f, 0.0f)), Vector3(1.0f, 3.0f, 0.5f))},
    };
    for (const Case& c : cases) {
        ShadowBatch batch;
        batch.Add(*box, c.model);
        // An empty batch would pass the face check without a single triangle being tested.
        ASSERT_EQ(batch.indices().size(), box->indices.size()) << c.label;
        ExpectOutwardFaces(batch, at, c.label);
    }
}

TEST(ShadowBatchTest, MeshesFollowOneAnotherWithTheirOwnIndicesAndClearEmpties) {
    const auto box = Mesh::Box();
    const auto quad = Mesh::Quad();
    ShadowBatch batch;
    batch.Add(*box, glm::translate(Matrix4x4(1.0f), Vector3(10.0f, 0.0f, 0.0f)));
    batch.Add(*quad, Matrix4x4(1.0f));
    ASSERT_EQ(batch.positions().size(), box->vertexCount() + quad->vertexCount());
    ASSERT_EQ(batch.indices().size(), box->indices.size() + quad->indices.size());
    EXPECT_FLOAT_EQ(batch.positions()[0].x, box->positions[0].x + 10.0f) << "placed in world space";
    // With a box of 24 vertices, the quad's own index 0 has to be stored as 24.
    for (size_t i = box->indices.size(); i < batch.indices().size(); ++i) {
        EXPECT_GE(batch.indices()[i], box->vertexCount()) << "the quad's corners come after the box's";
        EXPECT_LT(batch.indices()[i], batch.positions().size());
    }
    batch.Clear();
    EXPECT_TRUE(batch.empty());
    EXPECT_TRUE(batch.positions().empty());
}

}  // namespace
}  // namespace hf::testing
