/*
 * Pins the numbers that each quality level turns into, and checks that the named levels really
 * differ. The first test compares a table of levels, two of them out of range, with what
 * RenderQuality::ForLevel returns; the second walks the names in QualitySettings and compares
 * neighbours.
 */
#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/render/RenderQuality.h"

namespace hf::testing {
namespace {

TEST(RenderQualityTest, EachLevelSetsShadowsMultisamplingAndRenderScale) {
    struct Row {
        int level;
        int shadowMapSize;
        int msaa;
        float scale;
        // Stands for several settings that switch together: lighting, trilinear and smooth
        // textures follow it, and the baked sky is its opposite.
        bool perPixel;
        bool smoothUpscale;
    };
    const Row rows[] = {
        {-3, 0, 1, 0.5f, false, false},  // clamped to Low
        {0, 0, 1, 0.5f, false, false},
        {1, 1024, 1, 1.0f, false, true},
        {2, 2048, 4, 1.0f, true, true},
        {9, 2048, 4, 1.0f, true, true},  // clamped to High
    };
    for (const Row& r : rows) {
        const RenderQuality q = RenderQuality::ForLevel(r.level);
        EXPECT_EQ(q.shadowMapSize, r.shadowMapSize) << r.level;
        EXPECT_EQ(q.shadows(), r.shadowMapSize > 0) << r.level;
        EXPECT_EQ(q.msaaSamples, r.msaa) << r.level;
        EXPECT_FLOAT_EQ(q.renderScale, r.scale) << r.level;
        EXPECT_EQ(q.perPixelLighting, r.perPixel) << r.level;
        EXPECT_EQ(q.trilinearTextures, r.perPixel) << r.level;
        EXPECT_EQ(q.smoothTextures, r.perPixel) << r.level;
        EXPECT_EQ(q.bakedSky, !r.perPixel) << r.level << ": the per-pixel sky only where light is per pixel";
        EXPECT_EQ(q.smoothUpscale, r.smoothUpscale) << r.level;
    }
    // The exact radius and reach are left free to be tuned; only their order from medium to high
    // is fixed.
    EXPECT_LT(RenderQuality::ForLevel(1).shadowFilterRadius, RenderQuality::ForLevel(2).shadowFilterRadius);
    EXPECT_LT(RenderQuality::ForLevel(1).shadowReach, RenderQuality::ForLevel(2).shadowReach);
    EXPECT_EQ(RenderQuality::ForLevel(1).shadowShowings, 2) << "medium shows a shadow map in two frames";
    EXPECT_EQ(RenderQuality::ForLevel(2).shadowShowings, 1) << "high draws it every frame";
}

TEST(RenderQualityTest, EveryNamedQualityLevelHasItsOwnSettings) {
    const int levels = static_cast<int>(QualitySettings::names().size());
    ASSERT_GE(levels, 3);
    for (int i = 1; i < levels; ++i) {
        const RenderQuality lower = RenderQuality::ForLevel(i - 1);
        const RenderQuality higher = RenderQuality::ForLevel(i);
        // One of the two must grow at each step: shadow maps go from 0 to 1024 to 2048. A new name
        // without settings of its own would repeat the level below and fail here.
        EXPECT_TRUE(lower.shadowMapSize < higher.shadowMapSize || lower.msaaSamples < higher.msaaSamples) << i;
    }
}

}  // namespace
}  // namespace hf::testing
