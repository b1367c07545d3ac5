/*
 * Checks which renderers StaticBatching::Combine merges under a root object and what the merged
 * mesh holds. The scene is filled inside the load callback, and Combine runs there last, once the
 * children exist. After one step the test looks at the original renderers, which are switched off
 * if merged, and then at the vertices, colours and bounds of the first batch.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatching.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class StaticBatchingTest : public EngineFixture {};

TEST_F(StaticBatchingTest, SolidLookalikesShareADrawWhileSeeThroughTintedAndHiddenOnesStayApart) {
    int batches = -1;
    Scene& s = Load([&batches](Scene& scene) {
        GameObject& root = scene.CreateGameObject("Map");
        auto add = [&](const char* name, const Vector3& at, const Color& color) -> MeshRenderer& {
            GameObject& go = scene.CreateGameObject(name, &root.transform());
            go.transform().SetPosition(at);
            return go.AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(color));
        };
        add("Red", {-1.0f, 0.5f, 0.0f}, Color(0.8f, 0.1f, 0.1f, 1.0f));
        add("Green", {1.0f, 0.5f, 0.0f}, Color(0.1f, 0.8f, 0.1f, 1.0f));
        add("Far", {100.0f, 0.5f, 0.0f}, Color(0.1f, 0.1f, 0.8f, 1.0f));  // another cell
        add("Glass", {0.0f, 0.5f, 2.0f}, Color(0.5f, 0.5f, 1.0f, 0.4f));
        // A property block sets this renderer's colour apart from its material, so it has to keep
        // its own draw.
        MaterialPropertyBlock tint;
        tint.SetColor(Color(1.0f, 1.0f, 0.0f, 1.0f));
        add("Target", {0.0f, 0.5f, -2.0f}, Color::white).SetPropertyBlock(tint);
        // Close to the merged boxes, so if it were taken in, the vertex count checked below would
        // exceed 48.
        add("Hidden", {0.0f, 0.5f, 4.0f}, Color::white).gameObject().SetActive(false);
        batches = StaticBatching::Combine(*scene.Find("Map"));
    });
    Step(1);
    EXPECT_EQ(batches, 2) << "the two near boxes, and the far one in its own cell";
    for (const char* kept : {"Map/Glass", "Map/Target"}) {
        EXPECT_TRUE(s.Find(kept)->GetComponent<MeshRenderer>()->isActiveAndEnabled()) << kept;
    }
    for (const char* merged : {"Map/Red", "Map/Green", "Map/Far"}) {
        EXPECT_FALSE(s.Find(merged)->GetComponent<MeshRenderer>()->enabled()) << merged;
    }
    const MeshRenderer* near = s.Find("Map/Static batch 0")->GetComponent<MeshRenderer>();
    ASSERT_NE(near, nullptr);
    // Two boxes of 24 vertices each: Red and Green, and nothing else.
    ASSERT_EQ(near->mesh->vertexCount(), 48u);
    EXPECT_EQ(near->mesh->colors.size(), 48u);
    EXPECT_EQ(near->effectiveColor(), Color::white) << "the colours live in the vertices";
    EXPECT_NEAR(near->worldBounds().center.x, 0.0f, 1e-4f);
    // The boxes are one unit wide and centred at x = -1 and 1, so together they reach from -1.5 to
    // 1.5.
    EXPECT_NEAR(near->worldBounds().extents.x, 1.5f, 1e-4f);
    // Each box's colour is on its own vertices.
    int red = 0;
    for (const Color& c : near->mesh->colors) red += c == Color(0.8f, 0.1f, 0.1f, 1.0f) ? 1 : 0;
    // Exactly one box's worth: more would mean Red's colour had spread to Green's vertices.
    EXPECT_EQ(red, 24);
}

}  // namespace
}  // namespace hf::testing
