/*
 * Checks the images that TextureGenerator makes in code, by reading single pixels back from them.
 * A first test runs through the kinds for size and storage, and later ones look at the pattern of
 * particular kinds: checker tiles, noise, a soft dot and clouds. Each test generates its own
 * images, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/render/TextureGenerator.h"

namespace hf::testing {
namespace {

TEST(TextureGeneratorTest, EveryKindButNoneIsASquarePowerOfTwoImage) {
    EXPECT_EQ(TextureGenerator::Generate(ProceduralTexture::None).width, 0);
    // Relies on None being 0 and Count coming last in the enum; a kind added between them is
    // covered without a change here.
    for (int k = 1; k < static_cast<int>(ProceduralTexture::Count); ++k) {
        const TextureImage img = TextureGenerator::Generate(static_cast<ProceduralTexture>(k));
        ASSERT_GT(img.width, 0) << k;
        EXPECT_EQ(img.width, img.height) << k;
        // A power of two shares no bit with the number below it: 128 & 127 is 0, but 96 & 95 is
        // 64. Zero would pass too, which the width check above rules out.
        EXPECT_EQ(img.width & (img.width - 1), 0) << k;
        EXPECT_EQ(img.rgba.size(), static_cast<size_t>(img.width * img.height * 4)) << k;
    }
}

TEST(TextureGeneratorTest, CheckerHasTwoByTwoTilesOfFullContrast) {
    const TextureImage img = TextureGenerator::Generate(ProceduralTexture::Checker);
    const int h = img.width / 2;
    // A quarter of the width is the middle of the first tile, and adding half gives the middle of
    // the next: 32 and 96 in an image 128 wide.
    const int q = img.width / 4;
    EXPECT_EQ(img.Pixel(q, q)[0], 255);
    EXPECT_EQ(img.Pixel(q + h, q)[0], 0);
    EXPECT_EQ(img.Pixel(q, q + h)[0], 0);
    EXPECT_EQ(img.Pixel(q + h, q + h)[0], 255);
}

TEST(TextureGeneratorTest, NoiseTilesAcrossItsPeriodAndIsTheSameEachTime) {
    for (float y : {0.3f, 2.7f}) {
        // The two x values lie one period of 8 apart. The small tolerance allows for 8.4 and 0.4
        // rounding differently as floats.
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
    // The middle of an edge is nearer the centre than a corner is, so a dot that is too large
    // would show here first.
    EXPECT_EQ(dot.Pixel(c, 0)[3], 0);
    EXPECT_GT(dot.Pixel(c, c)[3], dot.Pixel(c + c / 2, c)[3]);
}

// The sky repeats the cloud image across its layer: a step across the wrap must be no larger
// than steps inside the image, or the sky shows straight seams.
TEST(TextureGeneratorTest, CloudsWrapWithoutASeam) {
    const TextureImage clouds = TextureGenerator::Generate(ProceduralTexture::Clouds);
    const int n = clouds.width;
    int largestInside = 0;
    int largestAcross = 0;
    int lo = 255;
    int hi = 0;
    for (int i = 0; i < n; ++i) {
        // Stops one short of the end, so the step across the wrap is not counted among the inside
        // ones.
        for (int j = 0; j + 1 < n; ++j) {
            largestInside = std::max(largestInside, std::abs(clouds.Pixel(j, i)[0] - clouds.Pixel(j + 1, i)[0]));
            largestInside = std::max(largestInside, std::abs(clouds.Pixel(i, j)[0] - clouds.Pixel(i, j + 1)[0]));
            lo = std::min<int>(lo, clouds.Pixel(j, i)[0]);
            hi = std::max<int>(hi, clouds.Pixel(j, i)[0]);
        }
        largestAcross = std::max(largestAcross, std::abs(clouds.Pixel(n - 1, i)[0] - clouds.Pixel(0, i)[0]));
        largestAcross = std::max(largestAcross, std::abs(clouds.Pixel(i, n - 1)[0] - clouds.Pixel(i, 0)[0]));
    }
    EXPECT_LE(largestAcross, largestInside);
    // A flat image would pass the seam check with 0 <= 0, so a wide range of values is required as
    // well.
    EXPECT_GT(hi - lo, 100) << "clouds and clear sky both appear";
}

}  // namespace
}  // namespace hf::testing
