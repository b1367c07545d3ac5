// The demo autopilot playing a real team deathmatch in-process, with the services the app adds.
#include <gtest/gtest.h>

#include <cmath>

#include "app/App.h"
#include "app/Services.h"
#include "app/autopilot/Autopilot.h"
#include "game/bots/Enemy.h"
#include "game/hud/UI.h"
#include "game/match/GameController.h"
#include "game/player/AutoShoot.h"
#include "game/player/Player.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/progression/PrefKeys.h"
#include "platform/core/Core.h"
#include "platform/device/NameGenerator.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/GameContent.h"
#include "scenes/match/MatchScene.h"
#include "scenes/Scenes.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {
namespace {

// Game time moves only by this fixed step, so a test of 90 s takes 5400 steps however fast the
// machine is.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesPerSecond = 60;

// Sets up the process-wide state a match needs and puts it back afterwards. A test stores its
// preferences first and then calls StartMatch, which builds the engine and finds the player and
// the UI. Those two pointers are borrowed from the scene and are valid only while engine_ lives.
class AutopilotTest : public ::testing::Test {
protected:
    void SetUp() override {
        wasHeadless_ = Application::isHeadless();
        Application::SetHeadless(true);
        // The memory store has to be in place before the first-launch defaults are written, so
        // that they land there and not in a player's saved preferences.
        PlayerPrefs::UseMemoryStore();
        std::string error;
        ASSERT_TRUE(GameContent::Load(HEROFRONT_CONTENT_DIR, error)) << error;
        // Past its first launch, so a setting a test stores is the one the match reads.
        FirstLaunchGuard::WriteDefaultsIfFresh();
        ClearMatchState();
    }
    void TearDown() override {
        // The engine goes first, so that its scene objects are destroyed while the layer names and
        // preferences they may use are still there.
        engine_.reset();
        ScriptedInput::Reset();
        LayerMask::ResetNames();
        PlayerPrefs::Close();
        Application::SetHeadless(wasHeadless_);
    }

    void StartMatch(bool autoplay, uint64_t seed) {
        EngineConfig config;
        config.seed = seed;
        engine_ = std::make_unique<Engine>(config);
        RegisterScenes(engine_->scenes());
        AppOptions options;
        options.headless = true;
        options.autoplay = autoplay;
        AddServices(*engine_, options);
        // The scenes and the services are registered before this call. The load is immediate,
        // which is why the player and the UI can be looked up on the very next lines.
        engine_->scenes().LoadNow(MatchScene::kTeamDeathmatch);
        player_ = engine_->activeScene()->FindObjectOfType<Player>();
        ui_ = engine_->activeScene()->FindObjectOfType<UI>();
        ASSERT_NE(player_, nullptr);
        ASSERT_NE(ui_, nullptr);
    }
    void Step() { engine_->Step(kFrame); }
    Vector3 BodyPosition() const { return player_->core->transform().position(); }
    Vector3 Look() const { return player_->cam->transform().forward(); }

    std::unique_ptr<Engine> engine_;
    Player* player_ = nullptr;
    UI* ui_ = nullptr;
    bool wasHeadless_ = true;
};

// The parameter is the stored auto-shoot setting.
class AutopilotPlayTest : public AutopilotTest, public ::testing::WithParamInterface<int> {};

// Rounding can push the dot product of two unit vectors slightly past 1, say to 1.0000001, where
// acos gives NaN and every later comparison would fail. The clamp turns that into 0 degrees.
// Perpendicular vectors give a dot product of 0 and so 90 degrees.
float DegreesBetween(const Vector3& a, const Vector3& b) {
    const float c = glm::dot(Vec3::Normalized(a), Vec3::Normalized(b));
    return std::acos(Mathf::Clamp(c, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

// The collider's center is an offset in the bot's own space; the transform carries it into the
// world, so it follows the bot's position and turn.
Vector3 BotCentre(const Enemy& bot) { return bot.transform().TransformPoint(bot.boxCollider->center()); }

// With the auto-shoot setting on, the autopilot fires on the hero's auto-shoot trigger; with it
// off, on its own crosshair ray.
TEST_P(AutopilotPlayTest, AutoplayWalksTheHeroTurnsItOntoABotAndScoresAKill) {
    PlayerPrefs::SetInt(prefs::auto_shoot, GetParam());
    StartMatch(true, 3);
    auto* pilot = engine_->GetService<Autopilot>();
    ASSERT_NE(pilot, nullptr);
    const Vector3 start = BodyPosition();
    float walked = 0.0f;
    // The view error while fighting, when the fight began, and the best it got.
    float engagedFrom = -1.0f;
    // The widest angle possible, so the first measured one replaces it.
    float bestAim = 180.0f;
    int engagedFrames = 0;
    const int frames = 90 * kFramesPerSecond;
    for (int frame = 0; frame < frames; ++frame) {
        Step();
        // This is the farthest straight distance from the start, not the length of the path:
        // pacing on the spot never reaches 5, and walking back does not lower it.
        walked = std::max(walked, Vec3::Distance(start, BodyPosition()));
        const Enemy* bot = pilot->target();
        if (pilot->engaging() && bot) {
            // The error is the angle at the camera between where it looks and where the bot's
            // centre lies. It is measured only while the autopilot is engaging a target, since at
            // other times the view has no bot to settle on.
            const float error = DegreesBetween(Look(), BotCentre(*bot) - player_->cam->transform().position());
            if (engagedFrom < 0.0f) engagedFrom = error;
            bestAim = std::min(bestAim, error);
            ++engagedFrames;
        }
        // All three goals end the run early. If one is never met, the loop plays out its 90 s and
        // the checks below say which.
        if (walked > 5.0f && bestAim < 3.0f && ui_->player_kills > 0) break;
    }
    EXPECT_GT(walked, 5.0f) << "the hero should walk away from its spawn point";
    EXPECT_GT(engagedFrames, 0) << "the autopilot never had a bot in sight";
    EXPECT_LT(bestAim, 3.0f) << "the view should settle on the bot it fights (started " << engagedFrom << " deg off)";
    EXPECT_GT(pilot->firePresses(), 0);
    ASSERT_NE(player_->autoShoot, nullptr);
    // The stored setting must reach the component: 1 enables it and 0 leaves it off, so the kill
    // below has to come from the trigger the setting chose.
    EXPECT_EQ(player_->autoShoot->enabled, GetParam() == 1);
    EXPECT_GT(ui_->player_kills, 0) << "the hero should kill at least one bot within 90 s";
}

// Plays the whole match test once for each setting.
INSTANTIATE_TEST_SUITE_P(AutoShootSetting, AutopilotPlayTest, ::testing::Values(0, 1));

TEST_F(AutopilotTest, WithoutAutoplayNothingPlaysTheHero) {
    StartMatch(false, 3);
    EXPECT_EQ(engine_->GetService<Autopilot>(), nullptr);
    const Vector3 start = BodyPosition();
    const Vector3 look = Look();
    bool anyInput = false;
    for (int frame = 0; frame < 5 * kFramesPerSecond; ++frame) {
        Step();
        // Held keys and mouse movement are looked at after every step and remembered, because
        // input in a single frame would be gone by the end of the loop.
        anyInput = anyInput || Input::GetKey(KeyCode::W) || Input::GetMouseButton(0) || Input::mouseDelta() != Vector2(0.0f);
    }
    // A hero not yet in play would stand still anyway, so the checks below prove something only
    // once it is alive.
    ASSERT_TRUE(Player::alive) << "the hero should be in play after its start delay";
    EXPECT_FALSE(anyInput);
    // The small allowance leaves room for the body to settle on the ground.
    EXPECT_LT(Vec3::Distance(start, BodyPosition()), 0.1f);
    EXPECT_LT(DegreesBetween(look, Look()), 0.01f);
    EXPECT_EQ(ui_->player_kills, 0);
}

}  // namespace
}  // namespace hf::testing
