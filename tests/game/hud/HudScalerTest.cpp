// The HUD scale: 80 to 130 % of the match HUD canvas, stored and applied at once.
#include "game/hud/HudScaler.h"

#include <gtest/gtest.h>

#include "game/progression/FirstLaunchGuard.h"
#include "platform/anim/AnimationService.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/match/MatchScene.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {
namespace {

class HudScalerTest : public GameSceneFixture {
protected:
    // Loads a real match so that its HUD picks up the stored scale. A test that wants another
    // scale has to store it before this call; the animation service is added before the scene that
    // may need it.
    void StartMatch() {
        FirstLaunchGuard::WriteDefaultsIfFresh();
        engine().AddService<AnimationService>();
        engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
        Step(2);
    }
    // Looked up afresh on every call, because another StartMatch replaces the scene and a kept
    // reference would dangle.
    Canvas& Hud() { return *scene().Find("HUD")->GetComponent<Canvas>(); }
};

TEST_F(HudScalerTest, TheStoredScaleSizesTheHudAndBadValuesMeanAHundredWithAWarning) {
    // Zero counts as nothing stored and gives 100 without a warning. 80 and 130 are inside the
    // range, while 79 and 131 fall back to 100 and are not pulled to the nearest limit.
    const struct {
        int stored;
        int percent;
        int warnings;
    } cases[] = {{0, 100, 0}, {80, 80, 0}, {125, 125, 0}, {130, 130, 0}, {79, 100, 1}, {131, 100, 1}, {-5, 100, 1}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("hud_scale", c.stored);
        LogCapture log;
        EXPECT_EQ(HudScaler::StoredPercent(), c.percent) << c.stored;
        EXPECT_EQ(log.Count("HUD scale", LogLevel::Warning), c.warnings) << c.stored;
        EXPECT_EQ(PlayerPrefs::GetInt("hud_scale"), c.stored) << "the stored value is kept";
    }
}

TEST_F(HudScalerTest, AMatchHudStartsAtTheStoredScale) {
    PlayerPrefs::SetInt("hud_scale", 125);
    StartMatch();
    const Vector2 reference = Hud().referenceResolution;
    // The scale divides the reference resolution: 1920 / 1.25 = 1536 and 1080 / 1.25 = 864. A 1920
    // wide screen over 1536 then gives the factor 1.25.
    EXPECT_FLOAT_EQ(reference.x, 1920.0f / 1.25f);
    EXPECT_FLOAT_EQ(reference.y, 1080.0f / 1.25f);
    EXPECT_NEAR(Hud().ScaleFactorFor({1920.0f, 1080.0f}), 1.25f, 1e-4f);
}

TEST_F(HudScalerTest, ChangingTheScaleMidMatchResizesTheHudAtOnceWithinItsRange) {
    StartMatch();
    EXPECT_NEAR(Hud().ScaleFactorFor({1280.0f, 720.0f}), 1280.0f / 1920.0f, 1e-4f);
    const struct {
        int asked;
        int used;
    } cases[] = {{80, 80}, {110, 110}, {200, 130}, {10, 80}};
    for (const auto& c : cases) {
        // Setting clamps where reading falls back: 200 is stored as 130 and 10 as 80. At 130 the
        // factor on a 1280 wide screen is 0.667 * 1.3, about 0.867, with no reload and no frame
        // between.
        HudScaler::SetPercent(c.asked);
        EXPECT_EQ(PlayerPrefs::GetInt("hud_scale"), c.used) << c.asked;
        EXPECT_NEAR(Hud().ScaleFactorFor({1280.0f, 720.0f}), 1280.0f / 1920.0f * c.used / 100.0f, 1e-4f) << c.asked;
    }
}

// The on-screen controls of touch play are part of the HUD and grow and shrink with it.
TEST_F(HudScalerTest, TheTouchControlsFollowTheHudScale) {
    // Switched on before the first match is loaded and off again at the end, because the input
    // state is shared with other tests.
    Input::state().SetTouchSupported(true);
    const auto sizes = [&](int percent) {
        PlayerPrefs::SetInt("hud_scale", percent);
        StartMatch();
        std::vector<float> widths;
        for (const char* path : {"HUD/TouchControls/FireButton", "HUD/TouchControls/AimButton", "HUD/TouchControls/Joystick",
                                 "HUD/UltiButton", "HUD/Health"}) {
            GameObject* o = scene().Find(path);
            // A fatal assertion cannot be used in a lambda that returns a value. A missing object
            // is reported and counted as width 0, so the three lists keep the same length and
            // order.
            EXPECT_NE(o, nullptr) << path;
            widths.push_back(o ? o->GetComponent<RectTransform>()->GetScreenRect().width : 0.0f);
        }
        return widths;
    };
    const std::vector<float> normal = sizes(100);
    const std::vector<float> big = sizes(130);
    const std::vector<float> small = sizes(80);
    for (size_t i = 0; i < normal.size(); ++i) {
        EXPECT_NEAR(big[i], normal[i] * 1.3f, 0.5f) << i;
        EXPECT_NEAR(small[i], normal[i] * 0.8f, 0.5f) << i;
    }
    Input::state().SetTouchSupported(false);
}

}  // namespace
}  // namespace hf::testing
