// The team deathmatch scene as the game starts it: content, spawner, hero and HUD wired.
#include <gtest/gtest.h>

#include <set>

#include "game/bots/BotBehaviour.h"
#include "game/bots/Enemy.h"
#include "game/bots/EnemyManager.h"
#include "game/hud/UI.h"
#include "game/match/GameController.h"
#include "game/player/Player.h"
#include "platform/core/RunSummary.h"
#include "platform/device/NameGenerator.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/PhysicsService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiService.h"
#include "scenes/GameContent.h"
#include "scenes/MatchScene.h"
#include "scenes/Scenes.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {
namespace {

// Adds nothing to the base fixture. Each test loads its scene itself, so that a log capture, a
// random seed or a scene registration can come first. Waits are written as seconds times 60 steps.
class MatchSceneTest : public GameSceneFixture {};

TEST_F(MatchSceneTest, TeamDeathmatchSpawnsBothTeamsAroundTheHeroAndReportsTheMatch) {
    // Made before the load, so errors logged while the scene is being built count as well as those
    // from the first three seconds.
    LogCapture log(false);
    engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
    Step(3 * 60);  // past the opening
    EXPECT_EQ(log.Count("", LogLevel::Error), 0);

    EnemyManager* manager = scene().FindObjectOfType<EnemyManager>();
    ASSERT_NE(manager, nullptr);
    int red = 0;
    int blue = 0;
    // A set keeps one copy of each id, so its size equals the number of bots only when no two
    // share a name.
    std::set<std::string> names;
    for (const Enemy* e : manager->enemies) {
        red += e->red_team ? 1 : 0;
        blue += e->blue_team ? 1 : 0;
        EXPECT_TRUE(e->alive) << "the opening is over, every bot is in play";
        names.insert(e->id);
    }
    EXPECT_EQ(red, 5);
    EXPECT_EQ(blue, 4) << "the player makes the fifth of the blue side";
    EXPECT_EQ(names.size(), manager->enemies.size()) << "every bot has its own name";

    Player* player = scene().FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(Player::alive);
    EXPECT_GT(player->hp, 0.0f);

    bool sawMode = false;
    // The flag is needed because a summary without a mode field would otherwise go unnoticed: the
    // loop would end without having compared anything.
    for (const auto& [key, value] : RunSummary::Fields()) {
        if (key == "mode") sawMode = std::get<std::string>(value) == "tdm";
    }
    EXPECT_TRUE(sawMode);
}

TEST_F(MatchSceneTest, BotsWalkTheMapOnceTheOpeningIsOver) {
    engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
    EnemyManager* manager = scene().FindObjectOfType<EnemyManager>();
    ASSERT_NE(manager, nullptr);
    Step(60);  // still in the opening
    // Positions are kept by index and compared later with the bot at the same index, so the test
    // relies on the manager's list keeping its order and not shrinking.
    std::vector<Vector3> before;
    for (const Enemy* e : manager->enemies) before.push_back(e->bot->parent->transform().position());
    Step(60);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(Vec3::Distance(before[i], manager->enemies[i]->bot->parent->transform().position()), 0.0f, 1e-3f)
            << "bots wait for the opening";
    }
    Step(5 * 60);
    int walked = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        // Measures the straight line from the starting place, not the path walked, so a bot counts
        // only if it ends more than 3 units away after five seconds.
        walked += Vec3::Distance(before[i], manager->enemies[i]->bot->parent->transform().position()) > 3.0f ? 1 : 0;
    }
    EXPECT_EQ(walked, static_cast<int>(before.size())) << "every bot heads for a map point";
}

TEST_F(MatchSceneTest, TheHeroShootsDownARedBotStandingInFrontOfIt) {
    engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
    EnemyManager* manager = scene().FindObjectOfType<EnemyManager>();
    Player* player = scene().FindObjectOfType<Player>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(player, nullptr);
    Step(4 * 60);  // the opening and the hero's start delay are over
    Enemy* target = nullptr;
    for (Enemy* e : manager->enemies) {
        if (e->red_team && !target) target = e;
    }
    ASSERT_NE(target, nullptr);
    // Every bot stands still; the target in the line of fire, the others out of the way.
    for (Enemy* e : manager->enemies) e->bot->Freeze();
    const Vector3 eye = player->cam->transform().position();
    const Vector3 ahead = player->cam->transform().forward();
    // The height of both the eye and the view direction is dropped, so the bot is put on the
    // ground rather than at eye level. The flattened direction is not made unit length again, so a
    // view tilted up or down puts it a little nearer than 8.
    target->bot->agent->Warp(Vector3(eye.x, 0.0f, eye.z) + Vector3(ahead.x, 0.0f, ahead.z) * 8.0f);
    ASSERT_TRUE(Input::cursorLocked()) << "the hero's input handler took the mouse";
    ScriptedInput::PressMouse(0);
    // The button stays down for at most 360 steps, and the loop stops as soon as the target dies,
    // so a slow kill fails the check below instead of hanging the test.
    for (int i = 0; i < 6 * 60 && target->alive; ++i) Step();
    ScriptedInput::ReleaseMouse(0);
    // Gives the kill two more steps to reach the team score and the HUD counter before they are
    // read.
    Step(2);
    EXPECT_FALSE(target->alive) << "hp left: " << target->hp;
    // Exactly 1, since every bot was frozen before the shooting began and the hero's kill is the
    // only one expected.
    EXPECT_EQ(GameController::blueScore, 1);
    UI* ui = scene().FindObjectOfType<UI>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->player_kills, 1);
}

TEST_F(MatchSceneTest, BotsOfBothSidesFindEachOtherAndTradeFire) {
    // Seeded before the load, so that random choices made while the scene is built repeat from run
    // to run as well as those made in the fight.
    Random::InitState(11);
    LogCapture log(false);
    engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
    EnemyManager* manager = scene().FindObjectOfType<EnemyManager>();
    Player* player = scene().FindObjectOfType<Player>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(manager->redPool, nullptr);
    ASSERT_NE(manager->bluePool, nullptr);
    const float playerStart = player->hp;
    Step(10 * 60);
    int redShots = 0;
    int blueShots = 0;
    // Damage is looked for only at the end, and by then a hurt fighter may have died. So a lower
    // health value, a point scored by either side or a dead bot each count as proof.
    bool hurt = player->hp < playerStart || GameController::blueScore + GameController::redScore > 0;
    for (const Enemy* e : manager->enemies) {
        (e->red_team ? redShots : blueShots) += e->bot->shootCount;
        hurt = hurt || e->hp < e->maxHp || !e->alive;
    }
    EXPECT_GT(redShots, 0) << "red bots fired";
    EXPECT_GT(blueShots, 0) << "blue bots fired";
    EXPECT_TRUE(hurt) << "somebody took damage";
    EXPECT_EQ(log.Count("Pool not defined", LogLevel::Error), 0);
    EXPECT_EQ(log.Count("player tunnel not worked!", LogLevel::Error), 0);
}

TEST_F(MatchSceneTest, ARedBotInFrontOfTheHeroSeesAndShootsIt) {
    engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
    EnemyManager* manager = scene().FindObjectOfType<EnemyManager>();
    Player* player = scene().FindObjectOfType<Player>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(player, nullptr);
    Step(3 * 60);  // past the opening
    Enemy* shooter = nullptr;
    for (Enemy* e : manager->enemies) {
        // Leaves one bot active, the first red one without a shotgun, and freezes the rest of both
        // teams, so any damage to the hero can be put down to that bot.
        if (e->red_team && !e->bot->isShotgun && !shooter) {
            shooter = e;
        } else {
            e->bot->Freeze();
        }
    }
    ASSERT_NE(shooter, nullptr);
    const Vector3 eye = player->cam->transform().position();
    const Vector3 ahead = player->cam->transform().forward();
    shooter->bot->agent->Warp(Vector3(eye.x, 0.0f, eye.z) + Vector3(ahead.x, 0.0f, ahead.z) * 8.0f);
    // Speed zero keeps the shooter at its spot while its aiming and firing go on. Freeze is used
    // only on the bots that must stay out of the fight.
    shooter->bot->agent->SetSpeed(0.0f);
    const float start = player->hp;
    Step(4 * 60);
    EXPECT_LT(player->hp, start) << "the bot saw the hero and hit it";
    // Lower health alone would not show who fired, so the id recorded on the hero is matched with
    // the shooter's.
    EXPECT_EQ(player->hittedBy, shooter->id);
}

TEST_F(MatchSceneTest, TheMatchIsDeclaredWonWhenTheBlueScoreReachesTheTarget) {
    engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
    Step(3 * 60);
    GameController* controller = scene().FindObjectOfType<GameController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->active) << "the match runs once the scene is up";
    // The score is set by hand instead of being played for. Both static fields must be set before
    // the single Step below, in which the controller has to notice the target and end the match.
    GameController::blueScore = controller->winScore;
    GameController::updateScores = true;
    Step();
    EXPECT_TRUE(UI::win);
    EXPECT_FALSE(controller->active);
    for (const auto& [key, value] : RunSummary::Fields()) {
        if (key == "result") {
            EXPECT_EQ(std::get<std::string>(value), "win");
        }
    }
}

TEST_F(MatchSceneTest, AMissingMapLeavesAnEmptySceneWithAnErrorLine) {
    // Registered under its own name, so the builder runs through the normal scene loading with a
    // map name that does not exist.
    engine().scenes().Register("nowhere", [](Scene& s) {
        MatchSceneSettings settings;
        settings.map = "no-such-map";
        MatchScene::Build(s, settings);
    });
    LogCapture log;
    engine().scenes().LoadNow("nowhere");
    // The steps show that the scene left behind can still run, not only that it loads.
    Step(10);
    EXPECT_TRUE(log.Contains("Map 'no-such-map' is not loaded", LogLevel::Error));
    // The build stops at the missing map, before a controller is made, so no match can start in
    // the empty scene.
    EXPECT_EQ(scene().FindObjectOfType<GameController>(), nullptr);
}

}  // namespace
}  // namespace hf::testing
