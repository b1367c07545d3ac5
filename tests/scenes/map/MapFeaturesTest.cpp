// The mode features a layout builds into a scene, and what they cost.
#include "scenes/map/MapFeatures.h"

#include <gtest/gtest.h>

#include "game/player/GrassGroup.h"
#include "platform/physics/PhysicsService.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Builds grass straight through MapFeatures::BuildGrass, without MapBuilder, so the object counts
// below hold nothing but what the grass adds.
class MapFeaturesTest : public EngineFixture {
protected:
    // Objects the grass of `layout` adds to a scene; `patches` receives its patches.
    size_t GrassObjects(const MapLayout& layout, std::vector<GrassGroup*>* patches = nullptr) {
        size_t before = 0;
        size_t after = 0;
        Load([&](Scene& s) {
            Transform& root = s.CreateGameObject("Map").transform();
            // Taken after the "Map" root exists, so the root is not counted as grass.
            before = s.objectCount();
            MapFeatures::BuildGrass(s, layout, root);
            after = s.objectCount();
        });
        if (patches) *patches = scene().FindObjectsOfType<GrassGroup>();
        return after - before;
    }
    static MapLayout Grass(size_t count, Vector3 size) {
        MapLayout layout;
        for (size_t i = 0; i < count; ++i) {
            MapGrass g;
            // Rows of ten, 5 m apart: patch 23 lands at (15, 0, 10). The 4 m patches of the 200
            // case therefore do not overlap.
            g.position = Vector3(static_cast<float>(i % 10) * 5.0f, 0.0f, static_cast<float>(i / 10) * 5.0f);
            g.size = size;
            layout.grass.push_back(g);
        }
        return layout;
    }
};

TEST_F(MapFeaturesTest, AGrassPatchIsOneObjectWhateverItsSizeSoGrassCostsInProportionToItsCount) {
    EXPECT_EQ(GrassObjects(Grass(1, {2.0f, 1.4f, 2.0f})), 1u);
    EXPECT_EQ(GrassObjects(Grass(1, {40.0f, 1.4f, 40.0f})), 1u) << "its tufts are no objects of their own";
    EXPECT_EQ(GrassObjects(Grass(200, {4.0f, 1.4f, 4.0f})), 200u);
}

TEST_F(MapFeaturesTest, APatchDrawsItsTuftsAsOneMeshThatItsLookSwapsOn) {
    std::vector<GrassGroup*> patches;
    GrassObjects(Grass(1, {4.0f, 1.4f, 4.0f}), &patches);
    ASSERT_EQ(patches.size(), 1u);
    GrassGroup& grass = *patches[0];
    auto* look = grass.GetComponent<MeshRenderer>();
    ASSERT_NE(look, nullptr);
    ASSERT_NE(look->mesh, nullptr);
    // 4 m / 0.8 m gives 5 tufts a side, so 600 vertices in the one mesh.
    EXPECT_EQ(look->mesh->vertexCount(), 5u * 5u * 24u) << "5 by 5 tufts of 24 vertices at 0.8 m";
    EXPECT_EQ(look->material, grass.baseMat);
    EXPECT_FALSE(look->castShadows);
    // The list must hold exactly this renderer, so the material read after ChangeMat is the one
    // the patch draws with.
    ASSERT_EQ(grass.renderers, std::vector<MeshRenderer*>{look});
    grass.ChangeMat(grass.hideMat);
    EXPECT_EQ(look->material, grass.hideMat);
}

TEST_F(MapFeaturesTest, APatchAsLargeAsTheMapHoldsNoMoreTuftsThanAFiftyMetreOne) {
    std::vector<GrassGroup*> patches;
    // 51.2 m is 64 tufts of 0.8 m a side, the cap. At the same spacing 1000 m would want 1250 a
    // side, over 37 million vertices.
    GrassObjects(Grass(1, {51.2f, 1.4f, 51.2f}), &patches);
    const size_t fifty = patches.at(0)->GetComponent<MeshRenderer>()->mesh->vertexCount();
    // The second load refills patches, so the first count is kept as a number and not as a mesh
    // pointer.
    GrassObjects(Grass(1, {1000.0f, 1.4f, 1000.0f}), &patches);
    EXPECT_EQ(patches.at(0)->GetComponent<MeshRenderer>()->mesh->vertexCount(), fifty);
    EXPECT_EQ(fifty, 64u * 64u * 24u);
}

}  // namespace
}  // namespace hf::testing
