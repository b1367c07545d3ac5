#include <gtest/gtest.h>

#include "platform/render/TextureGenerator.h"

namespace hf::testing {
namespace {

TEST(TextureGeneratorTest, EveryKindButNoneIsASquarePowerOfTwoImage) {
    EXPECT_EQ(TextureGenerator::Generate(ProceduralTexture::None).width, 0);
    for (int k = 1; k < static_cast<int>(ProceduralTexture::Count); ++k) {
        const TextureImage img = TextureGenerator::Generate(static_cast<ProceduralTexture>(k));
        ASSERT_GT(img.width, 0) << k;
        EXPECT_EQ(img.width, img.height) << k;
        EXPECT_EQ(img.width & (img.width - 1), 0) << k;
        EXPECT_EQ(img.rgba.size(), static_cast<size_t>(img.width * img.height * 4)) << k;
    }
}

TEST(TextureGeneratorTest, CheckerHasTwoByTwoTilesOfFullContrast) {
    const TextureImage img = TextureGenerator::Generate(ProceduralTexture::Checker);
    const int h = img.width / 2;
    const int q = img.width / 4;
    EXPECT_EQ(img.Pixel(q, q)[0], 255);
    EXPECT_EQ(img.Pixel(q + h, q)[0], 0);
    EXPECT_EQ(img.Pixel(q, q + h)[0], 0);
    EXPECT_EQ(img.Pixel(q + h, q + h)[0], 255);
}

TEST(TextureGeneratorTest, NoiseTilesAcrossItsPeriodAndIsTheSameEachTime) {
    for (float y : {0.3f, 2.7f}) {
        EXPECT_NEAR(TextureGenerator::TileableNoise(0.4f, y, 8, 3u), TextureGenerator::TileableNoise(8.4f, y, 8, 3u), 1e-6f);
    }
    EXPECT_EQ(TextureGenerator::Generate(ProceduralTexture::Grass).rgba,
              TextureGenerator::Generate(ProceduralTexture::Grass).rgba);
    const TextureImage noise = TextureGenerator::Generate(ProceduralTexture::Noise);
    EXPECT_NE(noise.Pixel(3, 5)[0], noise.Pixel(60, 90)[0]) << "not a flat colour";
}

TEST(TextureGeneratorTest, SoftDotIsOpaqueInTheMiddleAndFadesToNothingAtTheEdge) {
    const TextureImage dot = TextureGenerator::Generate(ProceduralTexture::SoftDot);
    const int c = dot.width / 2;
    EXPECT_GT(dot.Pixel(c, c)[3], 240);
    EXPECT_EQ(dot.Pixel(0, 0)[3], 0);
    EXPECT_EQ(dot.Pixel(c, 0)[3], 0);
    EXPECT_GT(dot.Pixel(c, c)[3], dot.Pixel(c + c / 2, c)[3]);
}

}  // namespace
}  // namespace hf::testing
