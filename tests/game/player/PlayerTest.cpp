/*
 * Exercises the hero's life cycle without a weapon rig: hits, death, the death view, the revive,
 * regeneration and healing. Most tests deal damage through HitFromBot, step the clock and read the
 * player, the HUD counters and the static match state. Death does its main work inside the hit
 * itself, while the revive and the regeneration wait for time to pass. Much of the state is
 * static, so the fixture clears the scores and the revive texts before it builds the scene.
 */
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/bots/Enemy.h"
#include "game/hud/ComboManager.h"
#include "game/hud/DamageHUD.h"
#include "game/hud/DamageIndicator.h"
#include "game/hud/UI.h"
#include "game/match/EventTape.h"
#include "game/match/GameController.h"
#include "game/player/CamTarget.h"
#include "game/skills/UltiManager.h"
#include "support/EngineFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace hf::testing {
namespace {

// A hero as a map scene wires it: root at the spawn point, a core body, a camera, a death camera,
// a HUD, and a bot that will be recorded as the killer.
class PlayerTest : public EngineFixture {
protected:
    // Starts with the static values, which would otherwise carry over from another test, and then
    // builds the scene.
    void SetUp() override {
        EngineFixture::SetUp();
        GameController::redScore = 0;
        GameController::updateScores = false;
        UI::drawRevive = false;
        UI::killedBy.clear();
        Load([this](Scene& s) {
            GameObject& root = s.CreateGameObject("Player");
            root.transform().SetPosition(Vector3(3.0f, 0.0f, -4.0f));
            GameObject& core = s.CreateGameObject("core", &root.transform());
            GameObject& cam = s.CreateGameObject("cam", &core.transform());
            cam.AddComponent<Camera>();
            GameObject& dead = s.CreateGameObject("deadCam");
            // Off at the start as in play, so finding it active later proves that the death opened
            // it.
            dead.SetActive(false);
            GameObject& hud = s.CreateGameObject("hud");
            ui = &hud.AddComponent<UI>();
            GameObject& bot = s.CreateGameObject("bot");
            bot.transform().SetPosition(Vector3(10.0f, 0.0f, 10.0f));
            enemy = &bot.AddComponent<Enemy>();
            GameObject& gc = s.CreateGameObject("controller");
            controller = &gc.AddComponent<GameController>();
            controller->active = true;
            player = &root.AddComponent<Player>();
            // The fields are filled in before the first step, because the player takes its full
            // health from max_hp when it starts.
            player->max_hp = 150.0f;
            player->regenTime = 3.0f;
            player->regenRate = 10.0f;
            player->startTime = 0.5f;
            player->core = &core;
            player->cam = &cam;
            player->deadCam = &dead;
            player->ui = ui;
        });
        Step();
    }

    // What a bot bullet does: name the shooter, then deal the damage.
    void HitFromBot(float dmg) {
        // The name and the killer must be set before the damage. A deadly hit uses both inside
        // GetHit, to fill the HUD text and aim the death camera.
        player->hittedBy = "Bot Ana";
        player->killer = &enemy->gameObject();
        player->GetHit(dmg);
    }

    // Rounds to the nearest frame. A plain cast could lose a whole frame when the division comes
    // out just below an integer.
    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    Player* player = nullptr;
    UI* ui = nullptr;
    Enemy* enemy = nullptr;
    GameController* controller = nullptr;
};

TEST_F(PlayerTest, StartsAliveWithFullHealthAtItsSpawnPosition) {
    EXPECT_TRUE(Player::alive);
    EXPECT_FLOAT_EQ(player->hp, 150.0f);
    // The player records where its root stood at the start, and the revive returns it there.
    EXPECT_EQ(player->spawnPos, Vector3(3.0f, 0.0f, -4.0f));
    EXPECT_EQ(Player::globalPlayerScript.Get(), player);
}

// One hit on a hero with 150 health and the state expected right after it.
struct HitCase {
    float damage;
    bool dies;
    float hpAfter;
};

class PlayerDeathThreshold : public PlayerTest, public ::testing::WithParamInterface<HitCase> {};

// The counters, the score and the core are checked without a step in between, so they must change
// inside the hit. With 149.5 damage 0.5 is left, which is below 1: the hero dies and its health is
// set to 0.
TEST_P(PlayerDeathThreshold, AHitDiesOnlyWhenHealthFallsBelowOne) {
    const HitCase c = GetParam();
    HitFromBot(c.damage);
    EXPECT_EQ(Player::alive, !c.dies);
    EXPECT_FLOAT_EQ(player->hp, c.hpAfter);
    EXPECT_EQ(ui->player_deaths, c.dies ? 1 : 0);
    EXPECT_EQ(GameController::redScore, c.dies ? 1 : 0);
    EXPECT_EQ(player->core->activeSelf(), !c.dies);
}

// The 400 row also shows that damage beyond the health gives 0 and not -250.
INSTANTIATE_TEST_SUITE_P(Damage, PlayerDeathThreshold,
                         ::testing::Values(HitCase{149.5f, true, 0.0f},   // 0.5 left: dead, shown as 0
                                           HitCase{149.0f, false, 1.0f},  // exactly 1 survives
                                           HitCase{400.0f, true, 0.0f},
                                           HitCase{20.0f, false, 130.0f}));

TEST_F(PlayerTest, DeathOpensTheDeathViewOnTheKiller) {
    HitFromBot(500.0f);
    // The two cameras swap in the same call, so the view is never without one between the hero's
    // death and the next frame.
    EXPECT_FALSE(player->cam->activeSelf());
    EXPECT_TRUE(player->deadCam->activeSelf());
    EXPECT_TRUE(CamTarget::active);
    EXPECT_EQ(CamTarget::targetObject.Get(), &enemy->gameObject());
    EXPECT_TRUE(enemy->following);
    EXPECT_EQ(UI::killedBy, "Bot Ana");
    EXPECT_TRUE(UI::drawRevive);
    EXPECT_TRUE(GameController::updateScores);
}

TEST_F(PlayerTest, RevivesAfterFourPointTwoSecondsAtTheSpawnWithFullHealth) {
    // The core and the root are both moved away from the spawn first, otherwise the return would
    // be met without any work.
    player->core->transform().SetPosition(Vector3(20.0f, 0.0f, 20.0f));
    player->transform().SetPosition(Vector3(8.0f, 0.0f, 8.0f));
    HitFromBot(500.0f);
    // Still dead at 4.0 s and alive at 4.4 s, which brackets the 4.2 s delay without depending on
    // the exact frame.
    StepSeconds(4.0);
    EXPECT_FALSE(Player::alive);
    StepSeconds(0.4);
    EXPECT_TRUE(Player::alive);
    EXPECT_FLOAT_EQ(player->hp, 150.0f);
    EXPECT_EQ(player->transform().position(), player->spawnPos);
    EXPECT_TRUE(player->core->activeSelf());
    EXPECT_TRUE(player->cam->activeSelf());
    EXPECT_FALSE(player->deadCam->activeSelf());
    EXPECT_FALSE(enemy->following);
    EXPECT_FALSE(CamTarget::active);
    EXPECT_FLOAT_EQ(player->cam->GetComponent<Camera>()->fieldOfView, Player::kSpawnFov);
}

TEST_F(PlayerTest, DeathInDemolitionLosesTheMatchAtOnceAndNeverRevives) {
    // With a controller set this way, the death ends the match through it. No step is needed
    // before the controller reads inactive.
    player->SetDemolition(controller);
    HitFromBot(500.0f);
    EXPECT_FALSE(controller->active);
    // Well past the revive delay, so a revive that was still scheduled would have shown by now.
    StepSeconds(6.0);
    EXPECT_FALSE(Player::alive);
    EXPECT_FALSE(player->core->activeSelf());
}

TEST_F(PlayerTest, ADeathThatLosesADemolitionIsLoggedBeforeTheResult) {
    // The tape has to exist before the hit, as it collects the events while they happen.
    EventTape tape;
    player->SetDemolition(controller);
    HitFromBot(500.0f);
    // The list picks the event types and the result keeps the order they were logged in, so the
    // comparison checks that order too.
    EXPECT_EQ(tape.Types({"kill", "player_death", "result"}),
              (std::vector<std::string>{"kill", "player_death", "result"}));
}

// A bot bullet still in flight, or a fall, after the result: nobody dies and nothing scores.
TEST_F(PlayerTest, AfterTheResultNoHitOrFallHurtsTheHero) {
    EventTape tape;
    UI::win = true;
    // Damage far above the health, then the route a fall takes: both ways to die are tried while
    // the result stands.
    HitFromBot(500.0f);
    player->BodyDied();
    // The flag is static and stops every hit, so it is put back before the test ends.
    UI::win = false;
    EXPECT_TRUE(Player::alive);
    EXPECT_FLOAT_EQ(player->hp, 150.0f);
    EXPECT_EQ(ui->player_deaths, 0);
    EXPECT_EQ(GameController::redScore, 0);
    EXPECT_FALSE(GameController::updateScores);
    EXPECT_TRUE(tape.Events("kill").empty());
}

TEST_F(PlayerTest, FreezeDuringTheDeathViewKeepsThePlayerDead) {
    HitFromBot(500.0f);
    // The revive is already pending here. The freeze has to cancel it, which leaves the death
    // camera on for good.
    player->Freeze();
    StepSeconds(6.0);
    EXPECT_TRUE(Player::freeze);
    EXPECT_FALSE(Player::alive);
    EXPECT_TRUE(player->deadCam->activeSelf());
    EXPECT_FALSE(player->cam->activeSelf());
}

TEST_F(PlayerTest, AFrozenPlayerStillCountsADeathButScoresNothing) {
    // The reverse order of the test above: frozen first, hit second. The death counter rises
    // before the sequence stops, so the hero stays alive and red gains nothing.
    player->Freeze();
    HitFromBot(500.0f);
    EXPECT_EQ(ui->player_deaths, 1);
    EXPECT_TRUE(Player::alive) << "the death sequence stops once the match has ended";
    EXPECT_EQ(GameController::redScore, 0);
}

TEST_F(PlayerTest, RegenerationStartsAfterTheLatestHitOnly) {
    HitFromBot(50.0f);
    StepSeconds(1.0);
    // The second hit comes 1 s into the 3 s wait and must start it anew. A timer left from the
    // first hit would fire 3 s after it and raise the health above 100 - 10 = 90 by the next
    // check.
    HitFromBot(10.0f);
    StepSeconds(2.5);  // 3.5 s after the first hit, 2.5 s after the second
    EXPECT_FALSE(player->regenerating());
    EXPECT_FLOAT_EQ(player->hp, 90.0f);
    // Now 3.5 s after the second hit, so the wait is over and half a second of regeneration has
    // passed.
    StepSeconds(1.0);
    EXPECT_TRUE(player->regenerating());
    EXPECT_GT(player->hp, 90.0f);
    // Long enough to win back the missing 60. Reaching the maximum also ends the regeneration.
    StepSeconds(8.0);
    EXPECT_FLOAT_EQ(player->hp, 150.0f);
    EXPECT_FALSE(player->regenerating());
}

TEST_F(PlayerTest, HealthPickupIsCappedAtTheMaximum) {
    HitFromBot(10.0f);
    Player::heal = true;
    // One frame is too short for the regeneration to begin, so the health comes from the pickup.
    // The flag is used up in that frame and cannot heal twice.
    Step();
    EXPECT_FLOAT_EQ(player->hp, 150.0f);
    EXPECT_FALSE(Player::heal);
}

TEST_F(PlayerTest, HealZoneStopsAddingAtAHundred) {
    HitFromBot(60.0f);  // 90 left
    Player::healing = true;
    StepSeconds(3.0);
    EXPECT_GE(player->hp, 100.0f);
    // The zone adds health while the hero is below 100, so the last addition can overshoot by one
    // frame's worth. At 5 a second that is about 0.08, and the missing 10 take 2 of the 3 seconds.
    EXPECT_LE(player->hp, 100.0f + 5.0f * static_cast<float>(kFrame) + 1e-3f);
}

TEST_F(PlayerTest, LabelsShowTruncatedHealthAndTheMaximum) {
    player->hp_text = &scene().CreateGameObject("hp").AddComponent<Text>();
    player->maxHp_text = &scene().CreateGameObject("max").AddComponent<Text>();
    HitFromBot(0.7f);
    // 150 - 0.7 = 149.3 is cut to 149 on the label, while the bar's target keeps the fraction. The
    // labels change within the hit, without a step.
    EXPECT_EQ(player->hp_text->text, "149");
    EXPECT_EQ(player->maxHp_text->text, "/ 150");
    EXPECT_NEAR(player->hpTargetValue(), 149.3f / 150.0f, 1e-6f);
}

// The hooks the player gives the feedback and the ultimate: a hit flashes the screen and turns
// the arrow toward the killer; a death resets the combo and ends the ultimate; the revive gives
// the gun back its rest animation.
TEST_F(PlayerTest, HitsDeathAndReviveReachTheFlashTheArrowTheComboAndTheUltimate) {
    GameObject& hud = scene().CreateGameObject("feedback");
    auto& combo = hud.AddComponent<ComboManager>();
    auto& arrow = hud.AddComponent<DamageIndicator>();
    auto& ulti = hud.AddComponent<UltiManager>();
    ulti.heroIndex = 3;
    ulti.player = player;
    player->comboManager = &combo;
    player->indicator = &arrow;
    player->ultiManager = &ulti;
    player->rotationObject = &scene().CreateGameObject("direction", &player->core->transform());
    // The feedback parts were added after the fixture's first step and need one of their own to
    // start.
    Step();
    // Static, so it is cleared first: finding it set afterwards is then due to this hit.
    DamageHUD::getDamage = false;
    HitFromBot(10.0f);
    player->ShowHit();
    EXPECT_TRUE(DamageHUD::getDamage);
    EXPECT_TRUE(arrow.showed());
    combo.NewKill();
    // Two kills bring the count above zero, which gives the reset by the death something to undo.
    combo.NewKill();
    ulti.Use();
    // Must hold before the deadly hit, otherwise the later check that the poison is gone would
    // pass without the ultimate having done anything.
    ASSERT_TRUE(player->isPoisonous);
    HitFromBot(1000.0f);
    EXPECT_EQ(combo.comboCount, 0);
    EXPECT_FALSE(ulti.active);
    EXPECT_FALSE(player->isPoisonous);
    StepSeconds(Player::kReviveDelay + 0.1);
    EXPECT_TRUE(Player::alive);
    // Cleared again so the flash does not stay requested for the next test.
    DamageHUD::getDamage = false;
}

}  // namespace
}  // namespace hf::testing
