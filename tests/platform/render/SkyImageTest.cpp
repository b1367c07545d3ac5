// The baked sky picture and the part of the screen the sky is drawn in.
#include <gtest/gtest.h>

#include "platform/render/SkyImage.h"
#include "platform/render/SkyRegion.h"

namespace hf::testing {
namespace {

SkyLook ClearSky() {
    SkyLook look;
    look.zenith = Vector3(0.2f, 0.4f, 0.9f);
    look.horizon = Vector3(0.8f, 0.85f, 0.9f);
    look.ground = Vector3(0.3f, 0.25f, 0.2f);
    look.toSun = Vec3::Normalized(Vector3(1.0f, 1.0f, 0.5f));
    look.sunColor = Vector3(1.0f, 0.95f, 0.8f);
    return look;
}

Vector3 Texel(const TextureImage& img, const Vector2& uv) {
    const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(img.width)), 0, img.width - 1);
    const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(img.height)), 0, img.height - 1);
    const uint8_t* p = img.Pixel(x, y);
    return Vector3(p[0], p[1], p[2]) / 255.0f;
}

TEST(SkyImageTest, DirectionsMapToThePictureAndBackWithoutSeamOrPole) {
    const Vector3 directions[] = {
        {0.0f, 1.0f, 0.0f},    // zenith: the middle
        {1.0f, 0.0f, 0.0f},    // horizon, east
        {0.0f, 0.0f, -1.0f},   // horizon, south
        {-0.7f, 0.2f, 0.7f},   // low, north-west
        {0.3f, 0.9f, -0.3f},   // high
        {0.5f, -0.2f, 0.5f},   // a little below the horizon, still inside the picture
    };
    for (const Vector3& d : directions) {
        const Vector2 uv = SkyImage::UvOf(d);
        EXPECT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f) << d.x << "," << d.y << "," << d.z;
        const Vector3 back = SkyImage::DirectionOf(uv);
        EXPECT_NEAR(glm::length(back - Vec3::Normalized(d)), 0.0f, 1e-4f) << d.x << "," << d.y << "," << d.z;
    }
    EXPECT_NEAR(SkyImage::UvOf({0.0f, 1.0f, 0.0f}).x, 0.5f, 1e-6f);
    // u follows world x, v world z: east is right of the middle, north above it.
    EXPECT_GT(SkyImage::UvOf({1.0f, 0.0f, 0.0f}).x, 0.5f);
    EXPECT_GT(SkyImage::UvOf({0.0f, 0.0f, 1.0f}).y, 0.5f);
}

TEST(SkyImageTest, TheBakedPictureHoldsTheGradientAndTheSunWhereTheirDirectionsAre) {
    const SkyLook look = ClearSky();
    const TextureImage img = SkyImage::Bake(look, 128);
    ASSERT_EQ(img.width, 128);
    ASSERT_EQ(img.rgba.size(), size_t{128 * 128 * 4});
    const auto near = [](const Vector3& a, const Vector3& b) { return glm::length(a - b) < 0.04f; };
    EXPECT_TRUE(near(Texel(img, SkyImage::UvOf({0.0f, 1.0f, 0.0f})), look.zenith)) << "zenith";
    EXPECT_TRUE(near(Texel(img, SkyImage::UvOf({-1.0f, 0.001f, 0.0f})), look.horizon)) << "horizon away from the sun";
    // Below the horizon the colour turns to the ground's.
    const Vector3 below = Texel(img, SkyImage::UvOf({-1.0f, -0.24f, -0.2f}));
    EXPECT_LT(glm::length(below - look.ground), glm::length(look.horizon - look.ground));
    // The sun's disc is the brightest spot.
    const Vector3 sun = Texel(img, SkyImage::UvOf(look.toSun));
    const Vector3 aside = Texel(img, SkyImage::UvOf(Vec3::Normalized(look.toSun + Vector3(0.0f, 0.0f, -0.4f))));
    EXPECT_GT(sun.x + sun.y + sun.z, aside.x + aside.y + aside.z + 0.3f);
    // Every texel agrees with the per-direction colour it was baked from.
    const TextureImage none;
    for (const Vector2 uv : {Vector2(0.3f, 0.6f), Vector2(0.71f, 0.2f), Vector2(0.5f, 0.9f)}) {
        const Vector3 want = SkyImage::ColorOf(SkyImage::DirectionOf(uv), look, none);
        EXPECT_TRUE(glm::length(Texel(img, uv) - want) < 0.06f) << uv.x << "," << uv.y;
    }
}

TEST(SkyImageTest, CloudsWhitenTheSkyOverheadButNotAtTheHorizon) {
    SkyLook cloudy = ClearSky();
    cloudy.cloudCover = 1.0f;
    const TextureImage clouds = TextureGenerator::Generate(ProceduralTexture::Clouds);
    const Vector3 overhead = SkyImage::ColorOf({0.0f, 1.0f, 0.0f}, cloudy, clouds);
    EXPECT_GT(overhead.x, ClearSky().zenith.x + 0.3f) << "a full cover is white overhead";
    const Vector3 low(-1.0f, 0.01f, 0.0f);
    const Vector3 horizon = SkyImage::ColorOf(low, cloudy, clouds);
    EXPECT_NEAR(glm::length(horizon - SkyImage::ColorOf(low, ClearSky(), clouds)), 0.0f, 1e-4f);
}

// The view ray at screen point (x, y) of a camera with this pitch (degrees, up positive) and a
// 60-degree vertical view on a 16:9 screen.
struct Rays {
    Vector3 center, right, up;
};
Rays CameraRays(float pitchDegrees) {
    const float p = pitchDegrees * Mathf::Deg2Rad;
    const Vector3 forward(0.0f, std::sin(p), std::cos(p));
    const Vector3 up(0.0f, std::cos(p), -std::sin(p));
    const float h = std::tan(30.0f * Mathf::Deg2Rad);
    return {forward, Vector3(h * 16.0f / 9.0f, 0.0f, 0.0f), up * h};
}

float RayHeight(const Rays& r, const Vector2& p) {
    const Vector3 ray = r.center + r.right * p.x + r.up * p.y;
    return ray.y / std::sqrt(ray.x * ray.x + ray.z * ray.z);
}

TEST(SkyRegionTest, TheSkyCoversTheScreenAboveALineJustUnderTheHorizon) {
    struct Row {
        float pitch;
        int corners;  // 0: no sky at all; 4: the whole screen or its upper part
    };
    const Row rows[] = {{0.0f, 4}, {-10.0f, 4}, {-25.0f, 4}, {-40.0f, 0}, {-89.9f, 0}, {45.0f, 4}, {89.9f, 4}};
    for (const Row& row : rows) {
        const Rays r = CameraRays(row.pitch);
        const SkyRegion region = SkyRegion::Of(r.center, r.right, r.up);
        EXPECT_EQ(region.count, row.corners) << "pitch " << row.pitch;
        // Every corner is on the screen and at or above the line; the line drops kSlack per unit ahead.
        for (int i = 0; i < region.count; ++i) {
            const Vector2 c = region.corners[static_cast<size_t>(i)];
            EXPECT_LE(std::abs(c.x), 1.0001f);
            EXPECT_LE(std::abs(c.y), 1.0001f);
            EXPECT_GE(RayHeight(r, c), -SkyRegion::kSlack - 1e-3f) << "pitch " << row.pitch;
        }
    }
    // Looking level the region's lower edge crosses the middle column just under the middle.
    const Rays level = CameraRays(0.0f);
    const SkyRegion region = SkyRegion::Of(level.center, level.right, level.up);
    float lowest = 1.0f;
    for (int i = 0; i < region.count; ++i) lowest = std::min(lowest, region.corners[static_cast<size_t>(i)].y);
    EXPECT_NEAR(RayHeight(level, {0.0f, lowest}), -SkyRegion::kSlack, 1e-3f);
    EXPECT_LT(lowest, 0.0f);
    EXPECT_GT(lowest, -0.5f);
}

}  // namespace
}  // namespace hf::testing
