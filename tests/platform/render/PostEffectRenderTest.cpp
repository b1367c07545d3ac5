// Draws small scenes in a real window (Xvfb in the test run) with the engine's post effects on
// and off, and compares the pictures: ambient occlusion darkens only where geometry meets,
// motion blur only while the camera turns.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "PngImage.h"
#include "RenderFixture.h"
#include "platform/device/Screen.h"
#include "platform/input/InputService.h"
#include "platform/render/AmbientOcclusion.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MotionBlur.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/window/Window.h"
#include "platform/window/WindowService.h"

namespace hf::testing {
namespace {

namespace fs = std::filesystem;

enum class Effect { None, Occlusion, Blur };

// Turns its object about the vertical axis at a fixed rate per frame.
class Turner : public Component {
public:
    float degreesPerFrame = 0.0f;
    void Update() override {
        transform().SetRotation(Quat::Euler(0.0f, degreesPerFrame, 0.0f) * transform().rotation());
    }
};

// The camera, the sun, and (for an effect) the layer and a volume with only that effect on.
Camera& BuildEye(Scene& scene, const Vector3& position, float pitch, Effect effect) {
    GameObject& eye = scene.CreateGameObject("Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition(position);
    eye.transform().SetRotation(Quat::Euler(pitch, 0.0f, 0.0f));
    Camera& camera = eye.AddComponent<Camera>();
    scene.CreateGameObject("Sun").AddComponent<Light>().transform().SetRotation(Quat::Euler(50.0f, 20.0f, 0.0f));
    if (effect == Effect::None) return camera;
    eye.AddComponent<PostProcessLayer>();
    auto& volume = scene.CreateGameObject("Volume").AddComponent<PostProcessVolume>();
    if (effect == Effect::Occlusion) volume.profile->Add<AmbientOcclusion>().active = true;
    if (effect == Effect::Blur) volume.profile->Add<MotionBlur>().active = true;
    return camera;
}

constexpr float kBoxHalf = 1.0f;

// A plain box standing on a plain floor, seen from above and in front, sky at the top.
void BuildBoxOnFloor(Scene& scene, Effect effect) {
    BuildEye(scene, {0.0f, 3.5f, -7.0f}, 22.0f, effect);
    auto& floor = scene.CreateGameObject("Floor").AddComponent<MeshRenderer>(
        Mesh::Plane(40.0f, 40.0f), Material::Create(Color(0.62f, 0.6f, 0.55f, 1.0f)));
    floor.castShadows = false;
    GameObject& box = scene.CreateGameObject("Box");
    box.transform().SetPosition({0.0f, kBoxHalf, 0.0f});
    box.AddComponent<MeshRenderer>(Mesh::Box(Vector3(2.0f * kBoxHalf)), Material::Create(Color(0.7f, 0.7f, 0.72f, 1.0f)));
}

// A checkered yard with boxes about, for a camera that may turn.
void BuildYard(Scene& scene, Effect effect, float degreesPerFrame) {
    Camera& camera = BuildEye(scene, {0.0f, 2.0f, -10.0f}, 8.0f, effect);
    camera.gameObject().AddComponent<Turner>().degreesPerFrame = degreesPerFrame;
    auto checker = Material::Create(Color(0.6f, 0.65f, 0.5f, 1.0f), ProceduralTexture::Checker);
    checker->textureScale = Vector2(48.0f);
    scene.CreateGameObject("Floor").AddComponent<MeshRenderer>(Mesh::Plane(80.0f, 80.0f), checker).castShadows = false;
    for (int i = 0; i < 7; ++i) {
        GameObject& box = scene.CreateGameObject("Box" + std::to_string(i));
        box.transform().SetPosition({-9.0f + 3.0f * static_cast<float>(i), 1.0f, static_cast<float>(i % 3) * 2.0f});
        box.AddComponent<MeshRenderer>(Mesh::Box(Vector3(1.5f, 2.0f, 1.5f)),
                                       Material::Create(i % 2 ? Color(0.8f, 0.2f, 0.15f, 1.0f) : Color(0.15f, 0.3f, 0.85f, 1.0f)));
    }
}

class PostEffectRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        QualitySettings::SetQualityLevel(1);
    }
    const char* ShotName() const override { return "post"; }
    // Builds the scene, draws `frames` frames and reads the last one back.
    PngImage Render(const std::function<void(Scene&)>& build, int frames = 4) {
        Load(build, "post" + std::to_string(++loads_));
        return DrawAndRead(frames);
    }
    Vector2 OnScreen(const Vector3& world) const {
        const Vector2 size(static_cast<float>(window_->pixelWidth()), static_cast<float>(window_->pixelHeight()));
        return Vector2(Camera::main(*engine_->activeScene())->WorldToScreenPoint(world, size));
    }

    int loads_ = 0;
};

int Difference(const PngImage& a, const PngImage& b, int x, int yUp) {
    const auto p = a.At(x, yUp);
    const auto q = b.At(x, yUp);
    float d = 0.0f;
    for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(p[c] - q[c]));
    return static_cast<int>(std::lround(d * 255.0f));
}

float Brightness(const PngImage& image, const Vector2& at) {
    float sum = 0.0f;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const auto c = image.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
            sum += c[0] + c[1] + c[2];
        }
    }
    return sum / 75.0f;
}

// Pixels of `a` and `b` that differ by more than `tolerance` steps, where and how many.
struct Changes {
    int inside = 0;   // within `low`..`high` on screen
    int outside = 0;
};

Changes Compare(const PngImage& a, const PngImage& b, int tolerance, const Vector2& low = Vector2(0.0f),
                const Vector2& high = Vector2(0.0f)) {
    Changes c;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (Difference(a, b, x, y) <= tolerance) continue;
            const bool in = x >= low.x && x <= high.x && y >= low.y && y <= high.y;
            (in ? c.inside : c.outside) += 1;
        }
    }
    return c;
}

// With an effect on, the scene is drawn off-screen rather than straight into the window, and
// a rare pixel on a shadow's edge rounds differently there; a real smear or halo changes
// hundreds.
constexpr int kStrayPixels = 10;

// At every quality level: a smaller scene scaled up (Low), and multisampling resolved before
// the effect (High).
TEST_F(PostEffectRenderTest, OcclusionDarkensWhereTheBoxMeetsTheFloorAndNothingElse) {
    for (int quality : {0, 1, 2}) {
        SCOPED_TRACE("quality " + std::to_string(quality));
        QualitySettings::SetQualityLevel(quality);
        const PngImage off = Render([](Scene& s) { BuildBoxOnFloor(s, Effect::None); });
        const PngImage on = Render([](Scene& s) { BuildBoxOnFloor(s, Effect::Occlusion); });
        ASSERT_GT(off.width, 0);
        ASSERT_EQ(off.width, on.width);

        // Where the floor meets the box's front face, and the foot of that face.
        for (const Vector3& crease : {Vector3(0.0f, 0.0f, -kBoxHalf - 0.12f), Vector3(0.5f, 0.12f, -kBoxHalf)}) {
            const Vector2 at = OnScreen(crease);
            SCOPED_TRACE("crease at " + std::to_string(at.x) + ", " + std::to_string(at.y));
            EXPECT_LT(Brightness(on, at), Brightness(off, at) - 0.04f);
        }
        // Everything farther than the occlusion radius from the box is untouched: the open floor
        // and the sky alike. The box with a margin of a little more than the radius, on screen:
        const float margin = kBoxHalf + 1.2f;
        Vector2 low(1e9f);
        Vector2 high(-1e9f);
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner((i & 1) ? margin : -margin, (i & 2) ? 2.0f * kBoxHalf + 1.2f : 0.0f, (i & 4) ? margin : -margin);
            low = glm::min(low, OnScreen(corner));
            high = glm::max(high, OnScreen(corner));
        }
        const Changes changes = Compare(on, off, 2, low, high);
        EXPECT_LE(changes.outside, kStrayPixels) << "open floor or sky changed";
        EXPECT_GT(changes.inside, 200) << "the crease is shaded along its length";
    }
}

TEST_F(PostEffectRenderTest, AStillCameraWithBlurGivesThePictureWithoutIt) {
    const PngImage off = Render([](Scene& s) { BuildYard(s, Effect::None, 0.0f); });
    const PngImage blurred = Render([](Scene& s) { BuildYard(s, Effect::Blur, 0.0f); });
    ASSERT_GT(off.width, 0);
    EXPECT_LE(Compare(off, blurred, 1).outside, kStrayPixels);
}

TEST_F(PostEffectRenderTest, ATurningCameraSmearsThePictureWithBlurOn) {
    const PngImage off = Render([](Scene& s) { BuildYard(s, Effect::None, 1.5f); }, 8);
    const PngImage blurred = Render([](Scene& s) { BuildYard(s, Effect::Blur, 1.5f); }, 8);
    ASSERT_GT(off.width, 0);
    EXPECT_GT(Compare(off, blurred, 8).outside, off.width * off.height / 50) << "edges and checks across the picture are smeared";
}

}  // namespace
}  // namespace hf::testing
