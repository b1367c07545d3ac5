// Draws small hand-built scenes in a real window (Xvfb in the test run) and checks what the
// renderer submitted and what the picture shows: culling, static batching, quality levels.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

#include "PngImage.h"
#include "RenderFixture.h"
#include "platform/device/Screen.h"
#include "platform/input/InputService.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/SkyRegion.h"
#include "platform/render/StaticBatching.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/window/Window.h"
#include "platform/window/WindowService.h"

namespace hf::testing {
namespace {

namespace fs = std::filesystem;

// A lit yard: a floor, a camera at the south edge looking north, boxes of several colours and
// textures in front of it, and one box behind the camera. Everything but the camera and the
// sun sits under "Scenery".
void BuildYard(Scene& scene) {
    GameObject& cam = scene.CreateGameObject("Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0.0f, 3.0f, -12.0f});
    cam.transform().SetRotation(Quat::Euler(12.0f, 0.0f, 0.0f));
    cam.AddComponent<Camera>();
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetRotation(Quat::Euler(45.0f, 200.0f, 0.0f));  // from beyond the boxes: shadows fall forward
    sun.AddComponent<Light>();

    GameObject& root = scene.CreateGameObject("Scenery");
    auto floorMaterial = Material::Create(Color(0.55f, 0.65f, 0.5f, 1.0f), ProceduralTexture::Checker);
    floorMaterial->textureScale = Vector2(8.0f);
    auto& floor = scene.CreateGameObject("Floor", &root.transform())
                      .AddComponent<MeshRenderer>(Mesh::Plane(40.0f, 40.0f), floorMaterial);
    floor.castShadows = false;
    struct BoxSpec {
        const char* name;
        Vector3 position;
        Color color;
        ProceduralTexture texture;
    };
    const BoxSpec boxes[] = {
        {"Red", {-4.0f, 1.0f, 0.0f}, Color(0.8f, 0.15f, 0.1f, 1.0f), ProceduralTexture::None},
        {"Blue", {0.0f, 1.0f, 2.0f}, Color(0.15f, 0.3f, 0.85f, 1.0f), ProceduralTexture::None},
        {"Grey", {4.0f, 1.5f, 1.0f}, Color(0.6f, 0.6f, 0.62f, 1.0f), ProceduralTexture::Noise},
        {"Behind", {0.0f, 1.0f, -20.0f}, Color(0.9f, 0.9f, 0.1f, 1.0f), ProceduralTexture::None},
    };
    for (const BoxSpec& b : boxes) {
        GameObject& go = scene.CreateGameObject(b.name, &root.transform());
        go.transform().SetPosition(b.position);
        go.transform().SetRotation(Quat::Euler(0.0f, 25.0f, 0.0f));
        auto m = Material::Create(b.color, b.texture);
        m->textureScale = Vector2(2.0f, 1.0f);
        go.AddComponent<MeshRenderer>(Mesh::Box(Vector3(2.0f, 2.0f + b.position.y - 1.0f, 2.0f)), m);
    }
}

class SceneDrawTest : public RenderFixture {
protected:
    const char* ShotName() const override { return "scenedraw"; }
    // Builds the scene at a quality level, draws a few frames and reads the last one back.
    PngImage Render(int quality, const std::function<void(Scene&)>& build) {
        QualitySettings::SetQualityLevel(quality);
        Load(build, "draw" + std::to_string(++loads_));
        return DrawAndRead(4);
    }
    Vector2 OnScreen(const std::string& name) const {
        const Vector2 size(static_cast<float>(window_->pixelWidth()), static_cast<float>(window_->pixelHeight()));
        return Vector2(Camera::main(*engine_->activeScene())->WorldToScreenPoint(
            engine_->activeScene()->Find(name)->transform().position(), size));
    }

    int loads_ = 0;
};

// Largest difference of any channel, in 1/255 steps, and how many pixels differ by more than
// `tolerance` steps.
std::pair<int, int> Compare(const PngImage& a, const PngImage& b, int tolerance) {
    int largest = 0;
    int over = 0;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        int d = 0;
        for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        largest = std::max(largest, d);
        over += d > tolerance ? 1 : 0;
    }
    return {largest, over};
}

TEST_F(SceneDrawTest, WhatTheCameraCannotSeeIsNotSubmittedWhileWhatItSeesIsDrawn) {
    const PngImage image = Render(1, BuildYard);
    ASSERT_GT(image.width, 0);
    EXPECT_EQ(renderer_->lastFrameStats().meshDraws, 4) << "the floor and the three boxes ahead, not the one behind";
    const Vector2 red = OnScreen("Scenery/Red");
    const auto c = image.At(static_cast<int>(red.x), static_cast<int>(red.y));
    EXPECT_TRUE(c[0] > 0.25f && c[0] > 2.0f * c[1] && c[0] > 2.0f * c[2]) << "the red box is drawn where it stands";
}

TEST_F(SceneDrawTest, ABatchedYardLooksTheSameAsTheUnbatchedOneInFewerDraws) {
    for (int quality : {0, 1, 2}) {
        SCOPED_TRACE("quality " + std::to_string(quality));
        const PngImage apart = Render(quality, BuildYard);
        const int drawsApart = renderer_->lastFrameStats().meshDraws;
        int batches = 0;
        const PngImage batched = Render(quality, [&batches](Scene& scene) {
            BuildYard(scene);
            batches = StaticBatching::Combine(*scene.Find("Scenery"), 100.0f);  // one cell for the whole yard
        });
        ASSERT_EQ(apart.width, batched.width);
        EXPECT_LT(renderer_->lastFrameStats().meshDraws, drawsApart);
        EXPECT_EQ(batches, 3) << "plain boxes, noisy boxes and the floor (which casts no shadow)";
        const auto [largest, over] = Compare(apart, batched, 3);
        EXPECT_LE(over, apart.width * apart.height / 2000) << "largest difference " << largest << "/255";
    }
}

TEST_F(SceneDrawTest, HighQualityDiffersFromMediumOnScreenAndMostWhereShadowsFall) {
    const PngImage medium = Render(1, BuildYard);
    const PngImage high = Render(2, BuildYard);
    ASSERT_EQ(medium.width, high.width);
    const auto [largest, over] = Compare(medium, high, 8);
    EXPECT_GT(over, medium.width * medium.height / 50) << "at least 2 % of the picture changes visibly";
    // Along the blue box's shadow edge the soft filter leaves grey steps the hard one lacks:
    // count distinct floor shades in a strip across the shadow behind the box.
    auto shades = [this](const PngImage& image) {
        const Vector2 from = OnScreen("Scenery/Blue") + Vector2(-120.0f, -60.0f);
        std::set<int> seen;
        for (int x = 0; x < 240; ++x) {
            const auto c = image.At(static_cast<int>(from.x) + x, static_cast<int>(from.y));
            seen.insert(static_cast<int>(c[1] * 64.0f));
        }
        return seen.size();
    };
    EXPECT_GT(shades(high), shades(medium)) << "high's shadow edges are softer";
}

TEST_F(SceneDrawTest, AtMediumAStillViewShowsEachShadowMapTwiceAndLooksTheSameEitherWay) {
    QualitySettings::SetQualityLevel(1);
    Load(BuildYard, "still");
    Step(3);
    int drawn = 0;
    PngImage fresh;
    PngImage again;
    for (int frame = 0; frame < 6; ++frame) {
        const PngImage image = DrawAndRead(1);
        const bool mapDrawn = renderer_->lastFrameStats().shadowMapsDrawn == 1;
        drawn += mapDrawn ? 1 : 0;
        EXPECT_GT(renderer_->lastFrameStats().shadowCasters, 0) << "frame " << frame;
        (mapDrawn ? fresh : again) = image;
    }
    EXPECT_EQ(drawn, 3) << "every other frame";
    ASSERT_EQ(fresh.width, again.width);
    EXPECT_EQ(Compare(fresh, again, 2).second, 0) << "a map shown again gives the same picture";
    QualitySettings::SetQualityLevel(2);
    drawn = 0;
    for (int frame = 0; frame < 4; ++frame) {
        Step(1);
        drawn += renderer_->lastFrameStats().shadowMapsDrawn;
    }
    EXPECT_EQ(drawn, 4) << "high draws the map every frame";
}

TEST_F(SceneDrawTest, SurfaceTexturesTakeTheNearestTexelBelowHighWhileParticlesAndCloudsStaySmooth) {
    GlTextureCache cache;
    const auto filters = [&cache](ProceduralTexture kind) {
        glBindTexture(GL_TEXTURE_2D, cache.Get(kind));
        GLint min = 0;
        GLint mag = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
        glBindTexture(GL_TEXTURE_2D, 0);
        return std::pair<GLint, GLint>(min, mag);
    };
    struct Row {
        int level;
        ProceduralTexture kind;
        GLint min, mag;
    };
    const Row rows[] = {
        {1, ProceduralTexture::Concrete, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
        {0, ProceduralTexture::Grass, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
        {1, ProceduralTexture::Smoke, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
        {1, ProceduralTexture::SoftDot, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
        {1, ProceduralTexture::Clouds, GL_LINEAR, GL_LINEAR},
        {2, ProceduralTexture::Concrete, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
        {2, ProceduralTexture::Smoke, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
        {1, ProceduralTexture::Wood, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},  // back down: set again
    };
    for (const Row& r : rows) {
        const RenderQuality q = RenderQuality::ForLevel(r.level);
        cache.SetFiltering(q.trilinearTextures, q.smoothTextures, q.anisotropy);
        const auto [min, mag] = filters(r.kind);
        EXPECT_EQ(min, r.min) << "level " << r.level << ", texture " << static_cast<int>(r.kind);
        EXPECT_EQ(mag, r.mag) << "level " << r.level << ", texture " << static_cast<int>(r.kind);
    }
}

// A camera looking level over no floor at all, and a wall that fills its view until taken away.
void BuildEmptySky(Scene& scene) {
    GameObject& cam = scene.CreateGameObject("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetRotation(Quat::Euler(30.0f, 20.0f, 0.0f));  // toward the sun is ahead and up
    sun.AddComponent<Light>();
    RenderSettings::Of(scene).cloudCover = 0.6f;
    GameObject& wall = scene.CreateGameObject("Wall");
    wall.transform().SetPosition({0.0f, 0.0f, 2.0f});
    wall.AddComponent<MeshRenderer>(Mesh::Box(Vector3(40.0f, 40.0f, 0.2f)),
                                    Material::Create(Color(1.0f, 0.0f, 1.0f, 1.0f), ProceduralTexture::None));
}

TEST_F(SceneDrawTest, TheBakedSkyLooksLikeThePerPixelOneAndNothingStaleShowsBelowIt) {
    auto drawn = [this](int quality) {
        QualitySettings::SetQualityLevel(quality);
        Load(BuildEmptySky, "sky" + std::to_string(++loads_));
        Step(2);  // the wall fills the picture
        engine_->activeScene()->Find("Wall")->SetActive(false);
        return DrawAndRead(2);
    };
    const PngImage baked = drawn(1);
    const PngImage perPixel = drawn(2);
    ASSERT_EQ(baked.width, perPixel.width);
    const auto [largest, over] = Compare(baked, perPixel, 10);
    EXPECT_LT(over, baked.width * baked.height / 200) << "largest difference " << largest;
    // The middle of the top is clouds or sky, and the bottom row (looking 30 degrees down, below
    // the sky's region) is the sky's colour of that line instead of last frame's wall.
    for (const PngImage* image : {&baked, &perPixel}) {
        for (const int x : {0, image->width / 2, image->width - 1}) {
            const auto c = image->At(x, 0);
            EXPECT_FALSE(c[0] > 0.9f && c[1] < 0.2f && c[2] > 0.9f) << "stale wall at the bottom, x " << x;
            EXPECT_NEAR(c[1], 0.84f + (0.39f - 0.84f) * SkyRegion::kGroundShare, 0.03f) << "sky colour of the line, x " << x;
        }
        const auto top = image->At(image->width / 2, image->height - 1);
        EXPECT_GT(top[2], 0.6f) << "sky at the top";
    }
}

}  // namespace
}  // namespace hf::testing
