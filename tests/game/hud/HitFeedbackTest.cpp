// What the player sees of hits and deaths: the damage flash, the hit-direction arrow, the health
// bar's visibility, the first-kill banner and the haptic levels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/hud/DamageHUD.h"
#include "game/hud/DamageIndicator.h"
#include "game/hud/EffectsManager.h"
#include "game/hud/GlobalHealthBar.h"
#include "game/hud/TextEffectManager.h"
#include "game/player/Player.h"
#include "game/progression/PrefKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// A single controller holds the flags of the flash, the arrow and the banner, so one Animator can
// serve all three components and a test reads each effect by its flag name alone.
std::shared_ptr<const AnimatorController> Flags() {
    return AnimatorController::Builder().Bool("damage").Bool("active").Bool("firstKill").State("idle", 1.0f).Loop().Build();
}

// Builds a small scene in which the screen effects share one Animator. Tests either set a static
// request flag and step a frame, or call the indicator directly, then read the Animator's flags or
// the bar's active state.
class HitFeedbackTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // These flags are static and outlive a scene, so they are put back before the load; a
        // value left by an earlier test would otherwise start an effect in the very first frame.
        DamageHUD::getDamage = false;
        TextEffectManager::firstKill = false;
        Player::alive = true;
        Load([this](Scene& s) {
            GameObject& hud = s.CreateGameObject("Hud");
            anim = &hud.AddComponent<Animator>(Flags());
            flash = &hud.AddComponent<DamageHUD>();
            flash->anim = anim;
            banner = &hud.AddComponent<TextEffectManager>();
            banner->anim = anim;
            GameObject& arrow = s.CreateGameObject("Arrow");
            indicator = &arrow.AddComponent<DamageIndicator>();
            indicator->indicator = &arrow.AddComponent<RectTransform>();
            indicator->anim = anim;
            bar = &s.CreateGameObject("Bar");
            // The component sits on an object of its own and not on the bar it switches, so hiding
            // the bar leaves the component active to show it again.
            s.CreateGameObject("Global").AddComponent<GlobalHealthBar>().healthBar = bar;
        });
        Step();
    }
    void TearDown() override {
        DamageHUD::getDamage = false;
        TextEffectManager::firstKill = false;
        EngineFixture::TearDown();
    }
    // Rounds to the nearest whole frame; a plain cast would drop a frame whenever the division
    // lands just under a whole number.
    void StepSeconds(double s) { Step(static_cast<int>(std::lround(s / kFrame))); }

    Animator* anim = nullptr;
    DamageHUD* flash = nullptr;
    TextEffectManager* banner = nullptr;
    DamageIndicator* indicator = nullptr;
    GameObject* bar = nullptr;
};

TEST_F(HitFeedbackTest, AHitFlashesTheScreenForOneSecond) {
    // The flag is a one-shot request: the next frame takes it, clears it and raises the Animator's
    // flag, which then runs on its own timer.
    DamageHUD::getDamage = true;
    Step();
    EXPECT_FALSE(DamageHUD::getDamage);
    EXPECT_TRUE(anim->GetBool("damage"));
    StepSeconds(0.9);
    EXPECT_TRUE(anim->GetBool("damage"));
    // With the first frame this makes a little over 1.05 s since the hit, just past the one
    // second, while the check before it stood a little over 0.9 s.
    StepSeconds(0.15);
    EXPECT_FALSE(anim->GetBool("damage"));
}

TEST_F(HitFeedbackTest, TheFirstKillBannerPlaysForOneSecond) {
    TextEffectManager::firstKill = true;
    Step();
    EXPECT_FALSE(TextEffectManager::firstKill);
    EXPECT_TRUE(anim->GetBool("firstKill"));
    // The two reads bracket the end of the second closely: the banner is still up after about 0.95
    // s and down after about 1.05 s.
    StepSeconds(0.95);
    EXPECT_TRUE(anim->GetBool("firstKill"));
    StepSeconds(0.1);
    EXPECT_FALSE(anim->GetBool("firstKill"));
}

TEST_F(HitFeedbackTest, TheArrowTakesTheAngleItIsGivenAndShows) {
    indicator->ShowIndicator(-90.0f);
    // No frame is stepped, so both effects must come from the call itself. DeltaAngle compares the
    // angles modulo a full turn: -90 read back as 270 still gives a difference of 0.
    EXPECT_NEAR(Mathf::DeltaAngle(indicator->indicator->transform().localEulerAngles().z, -90.0f), 0.0f, 1e-3f);
    EXPECT_TRUE(anim->GetBool("active"));
}

struct AttackerCase {
    const char* where;
    Vector3 offset;       // from the hero, in the hero's own axes (x right, z ahead)
    Vector2 arrowPoints;  // where the arrow must sit on screen, from its pivot
};

class HitDirection : public HitFeedbackTest, public ::testing::WithParamInterface<AttackerCase> {};

// The whole way from a bot's hit to the screen: the hero turned 30 degrees, the attacker above
// it at one side; the arrow, laid out as the match HUD lays it out (pointing up at 0, out from
// the screen's centre), must stand on that side of the centre.
TEST_P(HitDirection, TheArrowStandsOnTheAttackersSideOfTheScreen) {
    const AttackerCase c = GetParam();
    Canvas& canvas = UiBuilder::CreateCanvas(scene(), "Canvas", {1280.0f, 720.0f});
    RectTransform& pivot = UiBuilder::CreateRect(canvas, "HitDirection", {10.0f, 10.0f});
    RectTransform& arrow = UiBuilder::CreateRect(pivot, "Arrow", {120.0f, 70.0f});
    // Lifted 250 off the pivot's centre, the arrow swings round a circle when the pivot turns. The
    // line from the pivot to the arrow is therefore the direction the player sees.
    arrow.anchoredPosition = {0.0f, 250.0f};
    auto& shown = pivot.gameObject().AddComponent<DamageIndicator>();
    shown.indicator = &pivot;

    GameObject& root = scene().CreateGameObject("Hero");
    root.transform().SetPosition({5.0f, 0.0f, -3.0f});
    auto& player = root.AddComponent<Player>();
    GameObject& core = scene().CreateGameObject("core", &root.transform());
    // The turn is on the core and the root stays unturned. An angle taken from the root or from
    // world axes would be 30 degrees out, which shifts a component by up to 0.5 and fails the 0.02
    // tolerance.
    core.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    player.core = &core;
    player.rotationObject = &scene().CreateGameObject("HitDirection", &core.transform());
    player.indicator = &shown;
    Step();

    const Transform& body = core.transform();
    GameObject& bot = scene().CreateGameObject("Bot");
    // The offset is given in the hero's axes and turned into world space through the core. The
    // extra height of 2 must not change the result, since the arrow shows the horizontal direction
    // alone.
    bot.transform().SetPosition(body.position() + body.right() * c.offset.x + body.forward() * c.offset.z +
                                Vector3(0.0f, 2.0f, 0.0f));
    // The killer has to be set before ShowHit, which is given no attacker and has to find it on
    // the player.
    player.killer = &bot;
    player.ShowHit();

    const Vector2 from = pivot.GetScreenRect().center();
    const Vector2 at = arrow.GetScreenRect().center();
    // Normalising removes the arrow's distance and the canvas scale, leaving a unit vector to
    // compare. Near an axis, 0.02 allows an error of about 1.1 degrees.
    const Vector2 dir = glm::normalize(at - from);
    EXPECT_NEAR(dir.x, c.arrowPoints.x, 0.02f) << c.where;
    EXPECT_NEAR(dir.y, c.arrowPoints.y, 0.02f) << c.where;
}

// The last argument names each case by its side, so a failure reads as Left or Behind and not as
// an index. The names must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Attackers, HitDirection,
                         ::testing::Values(AttackerCase{"Ahead", {0.0f, 0.0f, 12.0f}, {0.0f, 1.0f}},
                                           AttackerCase{"Behind", {0.0f, 0.0f, -12.0f}, {0.0f, -1.0f}},
                                           AttackerCase{"Left", {-12.0f, 0.0f, 0.0f}, {-1.0f, 0.0f}},
                                           AttackerCase{"Right", {12.0f, 0.0f, 0.0f}, {1.0f, 0.0f}}),
                         [](const auto& info) { return std::string(info.param.where); });

// The times fit a check every 0.2 s. The hit at 0.1 s is found by the check at 0.2 s, which keeps
// the arrow on, and the check at 0.4 s finds nothing new and ends it, 0.3 s after the last hit. A
// hit just before a check gets about 0.2 s, one just after it about 0.4 s.
TEST_F(HitFeedbackTest, HitsATenthApartKeepTheArrowOnUntilPointTwoToPointFourAfterTheLast) {
    indicator->ShowIndicator(10.0f);
    StepSeconds(0.1);
    indicator->ShowIndicator(20.0f);  // the running check is re-armed, not doubled
    StepSeconds(0.15);                // 0.25 s: the first check found the second hit
    EXPECT_TRUE(anim->GetBool("active"));
    EXPECT_TRUE(indicator->showed());
    StepSeconds(0.2);  // 0.45 s: the second check found nothing new
    EXPECT_FALSE(anim->GetBool("active"));
    EXPECT_FALSE(indicator->showed());
}

TEST_F(HitFeedbackTest, TheHealthBarHidesInTheFrameThePlayerDiesAndReturnsAtTheRevive) {
    EXPECT_TRUE(bar->activeSelf());
    // The fixture adds no Player; the bar follows the static flag, and one frame is enough in
    // either direction.
    Player::alive = false;
    Step();
    EXPECT_FALSE(bar->activeSelf());
    Player::alive = true;
    Step();
    EXPECT_TRUE(bar->activeSelf());
}

struct HapticCase {
    int vibration;
    bool enabled, extra;
};

class HapticLevelTest : public EngineFixture, public ::testing::WithParamInterface<HapticCase> {};

// Flags start cleared; 3 is no level and leaves them as they were.
TEST_P(HapticLevelTest, TheStoredVibrationChoosesTheLevel) {
    // The memory store is chosen before the write, so the test's setting does not land in the
    // stored preferences.
    PlayerPrefs::UseMemoryStore();
    EffectsManager::hapticEnabled = false;
    EffectsManager::extraHaptic = false;
    PlayerPrefs::SetInt(prefs::vibration, GetParam().vibration);
    EffectsManager effects;
    effects.LoadSettings();
    EXPECT_EQ(EffectsManager::hapticEnabled, GetParam().enabled);
    EXPECT_EQ(EffectsManager::extraHaptic, GetParam().extra);
    PlayerPrefs::Close();
}

INSTANTIATE_TEST_SUITE_P(Levels, HapticLevelTest,
                         ::testing::Values(HapticCase{0, false, false}, HapticCase{1, true, false},
                                           HapticCase{2, true, true}, HapticCase{3, false, false}),
                         [](const auto& info) { return "Vibration" + std::to_string(info.param.vibration); });

TEST_F(HitFeedbackTest, AKillPopsOnlyWithHapticsOnAndShotsBuzzOnlyAtTheExtraLevel) {
    // The haptics are observed through their log lines, so the capture must exist before the first
    // call. The kill with haptics off adds nothing and the second one adds the pop; the shot
    // without the extra level adds nothing and the last one adds the nope.
    LogCapture capture;
    EffectsManager::hapticEnabled = false;
    EffectsManager::EnemyKilled();
    EffectsManager::hapticEnabled = true;
    EffectsManager::extraHaptic = false;
    EffectsManager::EnemyKilled();
    EffectsManager::WeaponFired();
    EffectsManager::extraHaptic = true;
    EffectsManager::WeaponFired();
    EXPECT_EQ(capture.Count("Haptics: pop"), 1);
    EXPECT_EQ(capture.Count("Haptics: nope"), 1);
    // The fixture's TearDown does not touch these static flags, so they are cleared here for the
    // tests that follow.
    EffectsManager::hapticEnabled = false;
    EffectsManager::extraHaptic = false;
}

}  // namespace
}  // namespace hf::testing
