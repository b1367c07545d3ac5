// The hero's part of the match HUD as a player sees it, rendered in a real window (Xvfb in the
// test run) mid-fight: health bar, a damage number, the combo counter, the hit-direction arrow,
// the ultimate's fill and a gas cloud. Set HEROFRONT_KEEP_SHOTS to keep the pictures in the
// temporary folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "game/bots/Enemy.h"
#include "game/bots/EnemyManager.h"
#include "game/hud/ComboManager.h"
#include "game/player/Player.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/Roster.h"
#include "game/skills/BagThrower.h"
#include "game/skills/ToxicantBag.h"
#include "game/skills/UltiManager.h"
#include "platform/anim/AnimationService.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "platform/window/WindowService.h"
#include "platform/render/PngImage.h"
#include "scenes/match/MatchScene.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {
namespace {

namespace fs = std::filesystem;
using Rgb = std::array<float, 3>;

// Stages a fight in a real match, captures one frame to a PNG and counts pixels of the expected
// colours where the widgets and the gas should be. RenderFight() does the staging and leaves the
// scene running, so the test can still ask it for rectangles, the camera and the bag. The renderer
// joins only after the staging, which keeps the long run-up undrawn. A missing display or a size
// it cannot hold skips the test instead of failing it.
class HeroHudRenderTest : public GameSceneFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        std::string error;
        window_ = Window::Open(WindowSettings{}, error);
        // The skip leaves SetUp() here, but TearDown() still runs, so it has to cope with a null
        // window_.
        if (!window_) GTEST_SKIP() << "No display could be opened (" << error << "): run under xvfb-run to render";
        Application::SetHeadless(false);
        engine().AddService<WindowService>(*window_, false);
        engine().AddService<AnimationService>();
        FirstLaunchGuard::WriteDefaultsIfFresh();
        // The hero is chosen after the defaults are written, so they cannot replace the choice.
        PlayerPrefs::SetInt(prefs::hero, 3);
        Roster::GrantHero(3);
    }
    void TearDown() override {
        // The engine goes first because its window service and renderer were handed this window.
        engine_.reset();
        window_.reset();
        Application::SetHeadless(true);
        GameSceneFixture::TearDown();
    }

    // Plays into the match without drawing, then sets up a moment of a fight and draws it.
    std::optional<PngImage> RenderFight(int width, int height) {
        Screen::SetResolution(width, height, false);
        // A window may take some frames to reach the requested size. After 20 tries a wrong size
        // gives nullopt, which the test turns into a skip.
        for (int i = 0; i < 20 && Screen::width() != width; ++i) Step(1);
        if (Screen::width() != width || Screen::height() != height) return std::nullopt;
        engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
        Step(240);
        player = scene().FindObjectOfType<Player>();
        auto* spawner = scene().FindObjectOfType<EnemyManager>();
        Enemy* red = nullptr;
        // There is no break, so the last living red enemy in the list is taken. The steps below
        // need one to exist.
        for (Enemy* e : spawner->enemies) {
            if (e->red_team && e->alive) red = e;
        }
        // A throw first: the cloud is out by the time the picture is taken.
        player->cam->GetComponentInChildren<BagThrower>()->Use();
        Step(120);
        red->GetDamageFromPlayer(35.0f);
        // The hit is staged by hand: the attacker is written into the player first, then the hit
        // is shown and 60 damage dealt.
        player->hittedBy = red->id;
        player->killer = &red->gameObject();
        player->ShowHit();
        player->GetHit(60.0f);
        player->comboManager->NewKill();
        player->comboManager->NewKill();
        UltiManager& ulti = *player->ultiManager;
        ulti.Use();
        // Set between Use() and Cut(), so the ring shows a staged amount and not one that depends
        // on how long the match ran.
        ulti.fill = 39.0f;
        ulti.Cut();
        Step(6);
        engine().AddService<Renderer>(*window_);
        // Size and process id are part of the name, so test processes running side by side do not
        // overwrite each other's pictures.
        const std::string shot = (fs::temp_directory_path() / ("herofront-herohud-" + std::to_string(width) + "x" +
                                                                std::to_string(height) + "-" + std::to_string(::getpid()) + ".png"))
                                     .string();
        Step(2);
        // The capture is requested before one more frame runs, and the file is read only after
        // that frame.
        Screenshot::Capture(shot);
        Step(1);
        auto image = PngImage::Load(shot);
        if (!std::getenv("HEROFRONT_KEEP_SHOTS")) {
            // With an error code, a failed delete does not throw; the picture is already loaded by
            // then.
            std::error_code ec;
            fs::remove(shot, ec);
        }
        return image;
    }

    // Pixels inside the screen rectangle of the UI element at `path` for which `keep` holds.
    int CountIn(const PngImage& image, const std::string& path, const std::function<bool(const Rgb&)>& keep) {
        GameObject* go = scene().Find(path);
        RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
        // -1 for a missing element fails the "more than N pixels" checks just as an empty count
        // does.
        if (!rt) return -1;
        const Rect r = rt->GetScreenRect();
        int n = 0;
        // The rectangle is clipped to the picture: a left edge at -12.4 starts at column 0, and a
        // right edge at 1300.5 in a 1280-wide picture stops at 1280. No row is flipped, so the
        // image and the screen rectangle must count y from the same edge.
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(image.height, static_cast<int>(r.y + r.height)); ++y) {
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(image.width, static_cast<int>(r.x + r.width)); ++x) {
                n += keep(image.At(x, y)) ? 1 : 0;
            }
        }
        return n;
    }

    std::unique_ptr<Window> window_;
    Player* player = nullptr;
};

// Channels run from 0 to 1. Green must be bright and also lead by 0.2: (0.2, 0.8, 0.3) counts,
// while (0.5, 0.65, 0.3) does not, as 0.65 is below 0.7.
bool Green(const Rgb& c) { return c[1] > 0.6f && c[1] > c[0] + 0.2f && c[1] > c[2] + 0.2f; }
bool White(const Rgb& c) { return c[0] > 0.85f && c[1] > 0.85f && c[2] > 0.85f; }
bool Red(const Rgb& c) { return c[0] > 0.6f && c[1] < 0.3f && c[2] < 0.3f; }
// The cap on blue keeps white text out, and the floor on green keeps out what Red() accepts.
bool Gold(const Rgb& c) { return c[0] > 0.8f && c[1] > 0.6f && c[2] < 0.45f; }
// Blue has to lead red by 0.1, so white and grey do not count.
bool Ring(const Rgb& c) { return c[2] > 0.7f && c[2] > c[0] + 0.1f; }

TEST_P(HeroHudRenderTest, AFightShowsHealthNumbersComboArrowUltimateAndGas) {
    const auto [w, h] = GetParam();
    const auto image = RenderFight(w, h);
    if (!image) GTEST_SKIP() << "the display cannot hold " << w << "x" << h;
    ASSERT_EQ(image->width, w);
    EXPECT_GT(CountIn(*image, "HUD/Health/Bars/HpBar", Green), 50) << "the health bar's fill";
    EXPECT_GT(CountIn(*image, "HUD/Health/Bars/Hp", White), 20) << "the health number";
    EXPECT_GT(CountIn(*image, "HUD/Combo/Count", Gold), 20) << "the combo count";
    EXPECT_GT(CountIn(*image, "HUD/HitDirection/Arrow", Red), 20) << "the hit-direction arrow";
    EXPECT_GT(CountIn(*image, "HUD/UltiButton/Fill", Ring), 20) << "the ultimate's fill";
    GameObject* numbers = scene().Find("HUD/DamageNumbers");
    ASSERT_NE(numbers, nullptr);
    // The damage number is checked as an object in the scene, not by its pixels.
    ASSERT_GT(numbers->transform().childCount(), 0) << "a damage number";
    const Camera* cam = Camera::main(scene());
    ASSERT_NE(cam, nullptr);
    const auto* thrower = player->cam->GetComponentInChildren<BagThrower>();
    ASSERT_NE(thrower, nullptr);
    const ToxicantBag* bag = thrower->bag;
    // Asked after the picture is taken, so the cloud must last 120 + 6 + 2 + 1 = 129 frames from
    // the throw.
    ASSERT_TRUE(bag->poison->activeSelf()) << "the gas cloud is out";
    // Projected with the picture's own size, so the result can be used as pixel coordinates. The
    // point lies 0.6 above the cloud's origin.
    const Vector3 at = cam->WorldToScreenPoint(bag->poison->transform().position() + Vector3(0.0f, 0.6f, 0.0f),
                                               Vector2(static_cast<float>(w), static_cast<float>(h)));
    int gassy = 0;
    for (int dy = -20; dy <= 20; ++dy) {
        for (int dx = -20; dx <= 20; ++dx) {
            const Rgb c = image->At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
            // Looser than Green(), with no least brightness, so a dim tint over the scene counts:
            // (0.30, 0.42, 0.28) passes here but not there. The square holds 41 x 41 = 1681
            // pixels, of which over 100 must match.
            gassy += c[1] > c[0] + 0.05f && c[1] > c[2] + 0.1f ? 1 : 0;
        }
    }
    EXPECT_GT(gassy, 100) << "green gas where the bag landed";
}

// The shapes are 16:9, 19.5:9 and 4:3. A display narrower than 2340 skips only the second.
INSTANTIATE_TEST_SUITE_P(Screens, HeroHudRenderTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{1280, 960}));

}  // namespace
}  // namespace hf::testing
