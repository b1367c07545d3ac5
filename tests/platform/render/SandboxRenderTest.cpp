// Renders the sandbox scene in a real window (Xvfb in the test run) and checks the picture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "PngImage.h"
#include "RenderFixture.h"
#include "platform/device/Screen.h"
#include "platform/input/InputService.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/WorldBar.h"
#include "platform/render/WorldLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "platform/window/Window.h"
#include "platform/window/WindowService.h"
#include "scenes/Scenes.h"
#include "support/RunProcess.h"

namespace hf::testing {
namespace {

namespace fs = std::filesystem;
using Rgb = std::array<float, 3>;

// The weights sum to one, so a grey keeps its value: (0.5, 0.5, 0.5) gives 0.5. Green counts most
// and blue least.
float Luminance(const Rgb& c) { return 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2]; }

// Joins the parts into one message.
template <class... Parts>
std::string Say(const Parts&... parts) {
    std::ostringstream s;
    (s << ... << parts);
    return s.str();
}

std::string Describe(const Rgb& c) { return Say("(", c[0], ", ", c[1], ", ", c[2], ")"); }

// One rendered frame with what a check needs to find things in it.
struct Frame {
    const PngImage& image;
    Scene& scene;
    const Camera& camera;

    Vector2 size() const { return {static_cast<float>(image.width), static_cast<float>(image.height)}; }
    // Projects for the size of the picture read back, so the result is in that picture's pixels at
    // any window size. The third component of the screen point is dropped.
    Vector2 Project(const Vector3& world) const { return Vector2(camera.WorldToScreenPoint(world, size())); }
    Vector2 ProjectObject(const std::string& name, const Vector3& offset = Vec3::zero) const {
        GameObject* go = scene.Find(name);
        // A missing object gives (-1, -1), a point outside the picture, instead of going through a
        // null pointer.
        return go ? Project(go->transform().position() + offset) : Vector2(-1.0f);
    }
    // y runs upward from the bottom edge, so in a picture 720 high Fraction(0.5, 0.95) lies at y
    // 684, close to the top.
    Vector2 Fraction(float x, float y) const { return {x * size().x, y * size().y}; }
    // The casts cut off the fraction: (12.9, 40.2) reads pixel (12, 40).
    Rgb At(const Vector2& p) const { return image.At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Pixels within `radius` of `center` for which `keep` holds.
    int Count(const Vector2& center, int radius, const std::function<bool(const Rgb&)>& keep) const {
        int n = 0;
        for (int dy = -radius; dy <= radius; ++dy) {
            // The area is a square, not a circle, with the centre included: radius 8 looks at 17 x
            // 17 = 289 pixels.
            for (int dx = -radius; dx <= radius; ++dx) n += keep(At(center + Vector2(dx, dy))) ? 1 : 0;
        }
        return n;
    }
    // Pixels inside the screen rectangle of a UI element for which `keep` holds (-1: no element).
    int CountInElement(const std::string& path, const std::function<bool(const Rgb&)>& keep) const {
        GameObject* go = scene.Find(path);
        RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
        // -1 is below every minimum the checks ask for, so a missing element fails its check and
        // shows up as -1 in the message.
        if (!rt) return -1;
        const Rect r = rt->GetScreenRect();
        int n = 0;
        // The upper ends are left out, so an element from x 10 with width 100 covers columns 10 to
        // 109 and a neighbour's first column is not counted.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                n += keep(At(Vector2(static_cast<float>(x), static_cast<float>(y)))) ? 1 : 0;
            }
        }
        return n;
    }
    // Two floor points beside the pillar: one in its shadow (away from the light), one lit.
    std::pair<Vector2, Vector2> PillarShadowAndLight() const {
        // Setting the height to zero moves the pillar's position down to its foot on the floor,
        // where the shadow begins.
        const Vector3 base = scene.Find("Pillar")->transform().position() * Vector3(1.0f, 0.0f, 1.0f);
        const Light* sun = scene.FindObjectOfType<Light>();
        // The light's direction is flattened before it is normalised, so the offsets below are
        // measured along the floor: (0.6, -0.8, 0) becomes (0.6, 0, 0) and then (1, 0, 0). This
        // needs a light that does not point straight down.
        const Vector3 along = Vec3::Normalized(sun->transform().forward() * Vector3(1.0f, 0.0f, 1.0f));
        // Light travels along its forward direction, so the point 1.2 units further on is shaded
        // by the pillar and the one 1.2 units back is not.
        return {Project(base + along * 1.2f), Project(base - along * 1.2f)};
    }
};

// A check returns an empty string when the frame is right, else what it saw.
struct PixelCheck {
    const char* name;
    // The text completes the sentence "expected ..." that RunChecks prints, so it names what
    // should be there first and what was seen after it.
    std::function<std::string(const Frame&)> check;
};

std::string Expect(bool ok, const std::string& what, const Rgb& seen) {
    return ok ? std::string() : Say(what, ", saw ", Describe(seen));
}

// What the sandbox must show at every quality level. A HUD element is one more row.
const std::vector<PixelCheck>& SceneChecks() {
    // Built once and shared by the tests. Each test copies the list before adding its own shadow
    // check, so an added row does not leak into the next test.
    static const std::vector<PixelCheck> checks = {
        {"the red box", [](const Frame& f) {
             const Rgb c = f.At(f.ProjectObject("Red Box"));
             // Comparing channels with each other tests the hue and leaves room for different
             // lighting: (0.5, 0.2, 0.1) passes, while (0.5, 0.3, 0.1) fails because 0.5 is not
             // above 0.6.
             return Expect(c[0] > 0.35f && c[0] > 2.0f * c[1] && c[0] > 2.0f * c[2], "a red face", c);
         }},
        {"the floor in the open", [](const Frame& f) {
             const Rgb c = f.At(f.Project({-1.0f, 0.0f, -2.5f}));
             // Green may equal the other channels, so a neutral grey passes too. The two
             // brightness limits reject a floor left unlit as well as one washed out to white.
             return Expect(c[1] >= c[0] && c[1] >= c[2] && Luminance(c) > 0.3f && Luminance(c) < 0.9f,
                           "a lit, green-grey floor", c);
         }},
        {"the sky above the horizon", [](const Frame& f) {
             const Rgb c = f.At(f.Fraction(0.5f, 0.95f));
             // Blue has to lead red by a clear step, so a white or grey picture fails here however
             // bright it is.
             return Expect(c[2] > c[0] + 0.1f && Luminance(c) > 0.35f, "a blue sky", c);
         }},
        {"the marker sprite", [](const Frame& f) {
             const Rgb c = f.At(f.ProjectObject("Marker"));
             return Expect(c[0] > 0.7f && c[2] > 0.55f && c[1] < 0.45f, "a magenta marker", c);
         }},
        {"the bot's health bar", [](const Frame& f) {
             const Rgb c = f.At(f.ProjectObject("Bot/Health"));
             // One pixel is read at the bar object's own position, so the green fill has to reach
             // that point.
             return Expect(c[1] > 0.5f && c[1] > c[0] + 0.2f && c[1] > c[2] + 0.2f, "the green fill", c);
         }},
        {"the bot's name label", [](const Frame& f) {
             const Vector2 at = f.ProjectObject("Bot/Name");
             // A single pixel could fall between two letters, so pixels around the label's
             // position are counted. Asking for both light and dark ones means that neither a
             // plain bright patch nor a plain dark one can pass.
             const int light = f.Count(at, 8, [](const Rgb& c) { return c[0] > 0.85f && c[1] > 0.85f && c[2] > 0.85f; });
             const int dark = f.Count(at, 8, [](const Rgb& c) { return Luminance(c) < 0.2f; });
             return light >= 12 && dark >= 6
                        ? std::string()
                        : Say("white text with a dark rim, saw ", light, " light and ", dark, " dark pixels");
         }},
        {"the HUD title", [](const Frame& f) {
             const int white = f.CountInElement("HUD/Panel/Title", [](const Rgb& c) {
                 return c[0] > 0.85f && c[1] > 0.85f && c[2] > 0.85f;
             });
             // The limit is looser than the label's 0.2 because these pixels are the panel behind
             // the letters, not a thin rim around them.
             const int dark = f.CountInElement("HUD/Panel/Title", [](const Rgb& c) { return Luminance(c) < 0.3f; });
             return white >= 150 && dark >= 1000 ? std::string()
                                                 : Say("white title on the dark panel, saw ", white, " white and ",
                                                       dark, " dark pixels");
         }},
        {"the HUD button", [](const Frame& f) {
             const int blue = f.CountInElement("HUD/Panel/Button", [](const Rgb& c) {
                 return c[2] > 0.6f && c[2] > c[0] + 0.3f;
             });
             // The minimum is a count and not the whole rectangle, which leaves room for the
             // button's caption and edges.
             return blue >= 2000 ? std::string() : Say("a blue button, saw ", blue, " blue pixels");
         }},
    };
    return checks;
}

const PixelCheck kShadowed{"the pillar's shadow", [](const Frame& f) {
                               const auto [shade, light] = f.PillarShadowAndLight();
                               const float s = Luminance(f.At(shade));
                               const float l = Luminance(f.At(light));
                               // The limit is relative to the lit point, so it holds whatever the
                               // overall brightness: with 0.6 in the light, the shade must be
                               // below 0.45.
                               return s < 0.75f * l ? std::string()
                                                    : Say("a darker floor in the shadow, saw ", s, " against ", l);
                           }};

const PixelCheck kUnshadowed{"no shadow without a shadow map", [](const Frame& f) {
                                 const auto [shade, light] = f.PillarShadowAndLight();
                                 const float s = Luminance(f.At(shade));
                                 const float l = Luminance(f.At(light));
                                 // With 0.6 on one side the other must be above 0.54. The gap to
                                 // the 0.75 of the shadow check is deliberate room: a ratio of 0.8
                                 // passes neither, so a faint shadow cannot count as both.
                                 return s > 0.9f * l ? std::string()
                                                     : Say("an evenly lit floor, saw ", s, " against ", l);
                             }};

class SandboxRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip inside the base SetUp only returns from that function, so it has to be asked for
        // here before the engine is used.
        if (IsSkipped()) return;
        // Render loads the sandbox by name, which needs the scenes registered first.
        RegisterScenes(engine().scenes());
    }
    void AddServicesBeforeRenderer() override { engine().AddService<UiService>(); }
    const char* ShotName() const override { return "sandbox"; }
    // Loads the sandbox at a quality level, renders a few frames and reads the last one back.
    PngImage Render(int quality) {
        // The level is set before the load, so the scene is loaded and drawn under the same
        // quality.
        QualitySettings::SetQualityLevel(quality);
        engine().scenes().LoadNow("sandbox");
        return DrawAndRead(5);
    }
    void RunChecks(const PngImage& image, std::vector<PixelCheck> checks) {
        // A fatal assertion leaves only this helper, and the calling test goes on. It stops the
        // checks from reading pixels out of an empty picture.
        ASSERT_GT(image.width, 0);
        const Camera* cam = Camera::main(scene());
        ASSERT_NE(cam, nullptr);
        // Frame holds references only, so it must not outlive the image, the scene or the camera.
        // Here it ends with the call.
        const Frame frame{image, scene(), *cam};
        for (const PixelCheck& c : checks) {
            const std::string failure = c.check(frame);
            // EXPECT lets the loop go on after a failure, so one run reports every wrong element
            // and not just the first.
            EXPECT_TRUE(failure.empty()) << c.name << ": expected " << failure;
        }
    }
};

TEST_F(SandboxRenderTest, MediumQualityShowsTheLitSceneWithShadowsLabelAndBar) {
    const PngImage image = Render(1);
    EXPECT_EQ(image.width, window_->pixelWidth());
    EXPECT_EQ(image.height, window_->pixelHeight());
    auto checks = SceneChecks();
    checks.push_back(kShadowed);
    RunChecks(image, checks);
    const RenderStats& stats = renderer_->lastFrameStats();
    EXPECT_EQ(stats.cameras, 2) << "the world camera and the weapon camera";
    EXPECT_GT(stats.shadowCasters, 5);
    EXPECT_TRUE(renderer_->ready());
}

TEST_F(SandboxRenderTest, EveryQualityLevelDrawsTheSceneAndOnlyShadowedLevelsCastShadows) {
    struct Level {
        int level;
        bool shadows;
    };
    // Level 1 has its own test above; these are the levels on either side of it.
    for (const Level& l : {Level{0, false}, Level{2, true}}) {
        SCOPED_TRACE(Say("quality ", l.level));
        const PngImage image = Render(l.level);
        EXPECT_EQ(image.width, window_->pixelWidth()) << "a smaller render scale still fills the window";
        auto checks = SceneChecks();
        checks.push_back(l.shadows ? kShadowed : kUnshadowed);
        RunChecks(image, checks);
        // Comparing two truth values checks both directions: casters must be present at level 2
        // and absent at level 0.
        EXPECT_EQ(renderer_->lastFrameStats().shadowCasters > 0, l.shadows);
    }
}

TEST_F(SandboxRenderTest, AResizedWindowGetsAWholePictureOfItsNewSize) {
    Screen::SetResolution(800, 600, false);
    // The new size may take some frames to arrive, so this steps until it is reported. After 20
    // frames it gives up, and the size checks below report the failure.
    for (int i = 0; i < 20 && Screen::width() != 800; ++i) Step(1);
    const PngImage image = Render(1);
    EXPECT_EQ(image.width, 800);
    EXPECT_EQ(image.height, 600);
    RunChecks(image, SceneChecks());
}

TEST_F(SandboxRenderTest, AWindowTurnedFullScreenIsFilledByTheSceneAndItsHud) {
    // Starting from a small window makes the later change visible: the full-screen picture must be
    // wider than 640.
    Screen::SetResolution(640, 480, false);
    for (int i = 0; i < 20 && Screen::width() != 640; ++i) Step(1);
    Screen::SetFullScreen(true);
    for (int i = 0; i < 20 && Screen::width() == 640; ++i) Step(1);
    const PngImage image = Render(1);
    ASSERT_GT(image.width, 640);
    EXPECT_EQ(image.width, window_->pixelWidth());
    EXPECT_EQ(image.height, window_->pixelHeight());
    RunChecks(image, SceneChecks());
    // Both top corners lie outside where the small window was: sky, never black.
    const Frame frame{image, scene(), *Camera::main(scene())};
    // The points are 3 % in from the edges; in a 1280 x 720 picture the right one is pixel (1241,
    // 698).
    for (const Vector2& corner : {frame.Fraction(0.97f, 0.97f), frame.Fraction(0.03f, 0.97f)}) {
        const Rgb c = frame.At(corner);
        EXPECT_TRUE(c[2] > c[0] + 0.1f && Luminance(c) > 0.2f) << "sky at " << corner.x << ", " << corner.y
                                                                << ", saw " << Describe(c);
    }
    Screen::SetFullScreen(false);
}

TEST_F(SandboxRenderTest, TheWeaponCameraDrawsOnlyTheHeldWeaponOverTheWorld) {
    engine().scenes().LoadNow("sandbox");
    Step(2);
    GameObject* weaponCam = scene().Find("Main Camera/Weapon Camera");
    ASSERT_NE(weaponCam, nullptr);
    weaponCam->GetComponent<Camera>()->SetEnabled(false);
    Screenshot::Capture(shot_);
    // Capture only queues a request, and the picture is written while a frame is drawn, so a step
    // must come between Capture and Load.
    Step(1);
    // Read into memory at once, because the second capture writes to the same path.
    const auto without = PngImage::Load(shot_);
    weaponCam->GetComponent<Camera>()->SetEnabled(true);
    Screenshot::Capture(shot_);
    Step(1);
    const auto with = PngImage::Load(shot_);
    ASSERT_TRUE(without && with);
    // The held weapon sits low on the right; the world around the screen centre is the same.
    const Camera* cam = Camera::main(scene());
    const Vector2 size(static_cast<float>(with->width), static_cast<float>(with->height));
    const Vector3 gun = scene().Find("Main Camera/Weapon Camera/Held Weapon/Receiver")->transform().position();
    const Camera* wc = weaponCam->GetComponent<Camera>();
    // Projected through the weapon camera, since that is the camera that draws the gun.
    const Vector3 onScreen = wc->WorldToScreenPoint(gun, size);
    const Rgb gunPixel = with->At(static_cast<int>(onScreen.x), static_cast<int>(onScreen.y));
    const Rgb worldPixel = without->At(static_cast<int>(onScreen.x), static_cast<int>(onScreen.y));
    EXPECT_LT(Luminance(gunPixel), 0.3f) << "dark gun metal, saw " << Describe(gunPixel);
    EXPECT_GT(Luminance(worldPixel), 0.3f) << "the floor behind it, saw " << Describe(worldPixel);
    const Vector3 redBox = cam->WorldToScreenPoint(scene().Find("Red Box")->transform().position(), size);
    // Exact equality shows that the weapon camera leaves pixels beside the weapon untouched. It
    // also relies on nothing at the red box changing between the two frames.
    EXPECT_EQ(with->At(static_cast<int>(redBox.x), static_cast<int>(redBox.y)),
              without->At(static_cast<int>(redBox.x), static_cast<int>(redBox.y)));
}

TEST(RenderCommandLineTest, ScreenshotFlagWritesTheLastFrameOrSaysItNeedsAWindow) {
    // The process id keeps test runs going on at the same time from writing to the same file.
    const std::string path = (fs::temp_directory_path() / Say("herofront-cli-", ::getpid(), ".png")).string();
    const ProcessResult headless = RunGame("--headless --scene sandbox --frames 2 --screenshot " + path);
    EXPECT_EQ(headless.exitCode, 1);
    EXPECT_NE(headless.err.find("Screenshot needs a window"), std::string::npos) << headless.err;

    const ProcessResult r = RunGame("--scene sandbox --frames 3 --screenshot " + path);
    // Without a display the windowed half is skipped, not failed; the headless half above has
    // already been checked by then.
    if (r.err.find("No display could be opened") != std::string::npos) {
        GTEST_SKIP() << "No display could be opened: run under xvfb-run to render";
    }
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Screenshot written: " + path), std::string::npos) << r.err;
    const auto image = PngImage::Load(path);
    ASSERT_TRUE(image);
    // No size is passed on the command line, so this is the size the game opens with by default.
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
    std::error_code ec;
    // The error_code form does not throw, so a failed clean-up cannot fail the test.
    fs::remove(path, ec);
}

}  // namespace
}  // namespace hf::testing
