// The team deathmatch scene as the game starts it: content, spawner, hero and HUD wired.
#include <gtest/gtest.h>

#include <set>

#include "game/bots/BotBehaviour.h"
#include "game/bots/Enemy.h"
#include "game/bots/EnemyManager.h"
#include "game/bots/PersonalSpace.h"
#include "game/hud/UI.h"
#include "game/match/GameController.h"
#include "game/player/HeroRig.h"
#include "game/player/Player.h"
#include "platform/render/Camera.h"
#include "platform/core/RunSummary.h"
#include "platform/device/NameGenerator.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/PhysicsService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiService.h"
#include "scenes/GameContent.h"
#include "scenes/map/MapLayout.h"
#include "scenes/match/MatchScene.h"
#include "scenes/Scenes.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {
namespace {

// Runs the match scene from its load through walking, sight and fire to a declared win, and checks
// which maps a mode accepts and how many bots it gets. Tests either load the scene themselves or
// call StartPastOpening, which fills manager and player and plays three seconds. PlaceAhead reads
// that player's camera, so it works only after it. Fights are staged by freezing, warping or
// hiding bots, and the outcome is read after counted frames. The map rules and the bot count are
// checked without loading a scene.
class MatchSceneTest : public GameSceneFixture {
protected:
    // Loads the team deathmatch and plays it past the opening.
    void StartPastOpening() {
        engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
        manager = scene().FindObjectOfType<EnemyManager>();
        player = scene().FindObjectOfType<Player>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(player, nullptr);
        Step(3 * 60);
    }
    // Puts `bot` on the floor `distance` units straight ahead of the hero's view.
    void PlaceAhead(Enemy& bot, float distance) {
        const Vector3 eye = player->cam->transform().position();
        const Vector3 ahead = player->cam->transform().forward();
        // Heights are dropped, so the bot lands on the floor below the line of sight. The
        // flattened direction is not stretched back to length 1: with a level view 8 means 8
        // units, with a view tilted by 60 degrees only 4.
        bot.bot->agent->Warp(Vector3(eye.x, 0.0f, eye.z) + Vector3(ahead.x, 0.0f, ahead.z) * distance);
    }

    EnemyManager* manager = nullptr;
    Player* player = nullptr;
};

TEST_F(MatchSceneTest, TeamDeathmatchSpawnsBothTeamsAroundTheHeroAndReportsTheMatch) {
    LogCapture log(false);
    engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
    Step(3 * 60);  // past the opening
    EXPECT_EQ(log.Count("", LogLevel::Error), 0);

    EnemyManager* manager = scene().FindObjectOfType<EnemyManager>();
    ASSERT_NE(manager, nullptr);
    int red = 0;
    int blue = 0;
    // A set drops duplicates, so it ends up smaller than the bot list as soon as two bots share a
    // name.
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

    // Starts as false, so a summary without any mode field fails just like one with the wrong
    // mode.
    bool sawMode = false;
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
    std::vector<Vector3> before;
    for (const Enemy* e : manager->enemies) before.push_back(e->bot->parent->transform().position());
    // This ends at frame 120, still inside the three seconds the other tests allow for the
    // opening.
    Step(60);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(Vec3::Distance(before[i], manager->enemies[i]->bot->parent->transform().position()), 0.0f, 1e-3f)
            << "bots wait for the opening";
    }
    // The path walked, not the distance from the start: a bot in a fight changes its
    // destination often and may double back.
    std::vector<float> travelled(before.size(), 0.0f);
    std::vector<Vector3> last = before;
    // These 300 frames start at frame 120. With the opening over by frame 180, at least 240 of
    // them are left for walking.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        Step();
        for (size_t i = 0; i < before.size(); ++i) {
            const Vector3 now = manager->enemies[i]->bot->parent->transform().position();
            // Adding up the steps frame by frame counts a bot that goes 2 units out and 2 back as
            // 4, which passes the limit of 3 although it ends where it began.
            travelled[i] += Vec3::Distance(last[i], now);
            last[i] = now;
        }
    }
    int walked = 0;
    for (const float length : travelled) walked += length > 3.0f ? 1 : 0;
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
    // The same placing as PlaceAhead, written out because the local player hides the fixture's
    // member, which is still null in this test.
    target->bot->agent->Warp(Vector3(eye.x, 0.0f, eye.z) + Vector3(ahead.x, 0.0f, ahead.z) * 8.0f);
    ASSERT_TRUE(Input::cursorLocked()) << "the hero's input handler took the mouse";
    ScriptedInput::PressMouse(0);
    // The button stays down for at most six seconds, and the loop ends early once the target is
    // dead.
    for (int i = 0; i < 6 * 60 && target->alive; ++i) Step();
    ScriptedInput::ReleaseMouse(0);
    // Two more frames give the kill time to reach the score and the HUD.
    Step(2);
    EXPECT_FALSE(target->alive) << "hp left: " << target->hp;
    // The other bots are frozen, so the hero's kill is the one point expected.
    EXPECT_EQ(GameController::blueScore, 1);
    UI* ui = scene().FindObjectOfType<UI>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->player_kills, 1);
}

// A bot sent at the hero, or put right on it, never stands inside the hero's body: the gap
// between them keeps the bot's figure out of the first-person view.
TEST_F(MatchSceneTest, ABotPushedAtTheHeroStaysOutsideItsBody) {
    // A failed ASSERT inside a helper returns from the helper alone. This wrapper ends the test as
    // well, so the null pointers are not used further down.
    ASSERT_NO_FATAL_FAILURE(StartPastOpening());
    Enemy* bot = nullptr;
    for (Enemy* e : manager->enemies) {
        if (e->red_team && e->alive) bot = e;
    }
    ASSERT_NE(bot, nullptr);
    const Transform& hero = HeroRig::HitVolume(*player)->transform();
    Transform& root = bot->bot->parent->transform();
    // Measures along the floor only, whatever heights the two transforms sit at. Both are held by
    // reference, so each call reads the current positions.
    const auto apart = [&] {
        const Vector3 d = root.position() - hero.position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    };
    // Far closer than the permitted distance, so one frame has to move the bot out.
    PlaceAhead(*bot, 0.2f);
    Step();
    EXPECT_GE(apart(), PersonalSpace::kDistance - 1e-3f) << "put on the hero, it is pushed out at once";
    // Starts huge so that the first frame replaces it, then keeps the smallest gap; a single frame
    // too close is enough to fail.
    float closest = 1e9f;
    for (int frame = 0; frame < 240; ++frame) {
        // Set again in each frame, so the bot keeps pressing at the hero and does not settle for a
        // destination of its own.
        bot->bot->agent->SetDestination(hero.position());
        Step();
        closest = std::min(closest, apart());
    }
    EXPECT_GE(closest, PersonalSpace::kDistance - 1e-3f) << "walking at the hero, it stops at its edge";
    const float near = player->cam->GetComponent<Camera>()->nearClipPlane;
    // Takes 0.75 off the distance between the centres: a closest approach of 1.0 leaves 0.25, and
    // that must still be more than the near plane.
    EXPECT_GT(closest - 0.4f - 0.35f, near) << "the gap is wider than the camera's near plane";
}

TEST_F(MatchSceneTest, BotsOfBothSidesFindEachOtherAndTradeFire) {
    // Seeded before the load, so random draws made while the scene is built follow from the seed
    // too.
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
    // A score above zero counts as damage as well, which covers a victim whose hp is full again
    // when it is read.
    bool hurt = player->hp < playerStart || GameController::blueScore + GameController::redScore > 0;
    // The conditional yields the counter itself and not a copy, so the addition goes to the side
    // the bot belongs to.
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
    ASSERT_NO_FATAL_FAILURE(StartPastOpening());
    Enemy* shooter = nullptr;
    for (Enemy* e : manager->enemies) {
        // The first red bot without a shotgun becomes the shooter; the rest, red ones included,
        // are frozen so that no one else can hit the hero.
        if (e->red_team && !e->bot->isShotgun && !shooter) {
            shooter = e;
        } else {
            e->bot->Freeze();
            // Out of play, so the hero is the one target in sight (a frozen blue bot is another).
            if (!e->red_team && e->bot->parent) e->bot->parent->SetActive(false);
        }
    }
    ASSERT_NE(shooter, nullptr);
    PlaceAhead(*shooter, 8.0f);
    // Speed zero keeps the bot on its spot but leaves it in play, which a freeze would not.
    shooter->bot->agent->SetSpeed(0.0f);
    const float start = player->hp;
    Step(4 * 60);
    EXPECT_LT(player->hp, start) << "the bot saw the hero and hit it";
    // The name shows that the damage came from this bot.
    EXPECT_EQ(player->hittedBy, shooter->id);
}

// A red bot that has found a blue-side opponent in plain sight holds it through every
// re-check, whether the opponent is the hero or a blue bot.
struct HoldCase {
    const char* name;
    bool heroTarget;
};

class RedBotHoldsItsTarget : public MatchSceneTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(RedBotHoldsItsTarget, ThroughEveryRecheckWhileTheTargetStaysInSight) {
    ASSERT_NO_FATAL_FAILURE(StartPastOpening());
    Enemy* shooter = nullptr;
    Enemy* blue = nullptr;
    for (Enemy* e : manager->enemies) {
        // Every bot is frozen first, the later shooter too. The first red and the first blue one
        // are kept, and the others are hidden.
        e->bot->Freeze();
        if (e->red_team && !shooter) {
            shooter = e;
        } else if (e->blue_team && !blue) {
            blue = e;
        } else {
            e->bot->parent->SetActive(false);  // out of the picture
        }
    }
    ASSERT_NE(shooter, nullptr);
    ASSERT_NE(blue, nullptr);
    // The shooter's own bullets never cross its sight, and the target is never worn down: a
    // shotgun with no pellets spends its rounds without a shot.
    shooter->bot->isShotgun = true;
    shooter->bot->pelletCount = 0;
    // Only the shooter is put back into play, once its weapon can no longer do harm; the blue bot
    // stays frozen as a still target.
    shooter->bot->freeze = false;
    shooter->bot->active = true;
    Ref<GameObject> expected;
    if (GetParam().heroTarget) {
        // With the blue bot hidden, the hero is the one opponent left to find.
        blue->bot->parent->SetActive(false);
        PlaceAhead(*shooter, 8.0f);
        expected = manager->playerObject;
    } else {
        // North of the tower, which hides the hero at the south end from the shooter.
        shooter->bot->agent->Warp(Vector3(0.0f, 0.0f, 6.0f));
        // Straight ahead along z, 14 - 6 = 8 units away, the same distance as in the hero case.
        blue->bot->agent->Warp(Vector3(0.0f, 0.0f, 14.0f));
        expected = blue->bot->parent;
    }
    shooter->bot->agent->SetSpeed(0.0f);
    shooter->bot->StopAttack();  // whatever it was after before
    // Allows two seconds to find the opponent and stops at once when the attack begins, so the
    // count below starts with a target held.
    for (int i = 0; i < 2 * 60 && !shooter->bot->attack; ++i) Step();
    ASSERT_TRUE(shooter->bot->attack) << "the opponent in front of it was found";
    ASSERT_EQ(shooter->bot->targetEnemy, expected) << shooter->bot->targetEnemy->name();
    int dropped = 0;
    // Checked in every frame, so a target lost and found again between two re-checks still counts.
    // Eight re-checks in 240 frames means one about every 30.
    for (int i = 0; i < 4 * 60; ++i) {
        Step();
        // The && binds tighter than the conditional: a frame adds 0 only if the bot attacks and
        // its target is the expected one.
        dropped += shooter->bot->attack && shooter->bot->targetEnemy == expected ? 0 : 1;
    }
    EXPECT_EQ(dropped, 0) << "frames without the target, over eight re-checks";
}

// The last argument names each case after its target. GoogleTest accepts only letters, digits and
// underscores there, so a name in HoldCase must not hold spaces.
INSTANTIATE_TEST_SUITE_P(Targets, RedBotHoldsItsTarget,
                         ::testing::Values(HoldCase{"TheHero", true}, HoldCase{"ABlueBot", false}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

TEST_F(MatchSceneTest, TheMatchIsDeclaredWonWhenTheBlueScoreReachesTheTarget) {
    engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
    Step(3 * 60);
    GameController* controller = scene().FindObjectOfType<GameController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->active) << "the match runs once the scene is up";
    GameController::blueScore = controller->winScore;
    GameController::updateScores = true;
    Step();
    EXPECT_TRUE(UI::win);
    EXPECT_FALSE(controller->active);
    for (const auto& [key, value] : RunSummary::Fields()) {
        if (key == "result") {
            EXPECT_EQ(std::get<std::string>(value), "win");
        }
        if (key == "result_time") {
            // The win falls in frame 181, after 180 frames of play: 181 / 60 is about 3.02, inside
            // the tolerance.
            EXPECT_NEAR(std::get<double>(value), 3.0, 0.05) << "the game time of the declaration";
        }
    }
}

// What each mode asks of its map, and that the shipped maps give it.
TEST(MatchScenePlayableTest, EachModeNamesTheFirstMapFieldItCannotPlayWithout) {
    // Reading a map and judging it are separate steps: each text in the table must parse, even
    // where the mode then refuses the map.
    const auto parse = [](const std::string& text) {
        MapLayout layout;
        std::string error;
        EXPECT_TRUE(MapLayout::Parse(text, "m.json", layout, error)) << error;
        return layout;
    };
    // One spawn point for each side, the least a team mode accepts; the free layout below has two,
    // the least for deathmatch.
    const std::string teams = R"("points": {"red_spawn": [[0, 0, 1]], "blue_spawn": [[0, 0, -1]]})";
    const std::string free = R"("points": {"spawn": [[0, 0, 1], [0, 0, 2]]})";
    struct Case {
        MatchMode mode;
        std::string layout;
        std::string expected;  // empty: playable
    };
    // Each refused map is short of something its mode needs. The Zone row with an empty blue_spawn
    // has no zone either, so it also fixes the order: spawn points are reported before the zone.
    const Case cases[] = {
        {MatchMode::Tdm, "{\"boxes\": [], " + teams + "}", ""},
        {MatchMode::Tdm, R"({"boxes": [], "points": {"blue_spawn": [[0, 0, 1]]}})", "m.json: points.red_spawn must hold at least 1 point"},
        {MatchMode::Zone, R"({"boxes": [], "points": {"red_spawn": [[0, 0, 1]], "blue_spawn": []}})", "m.json: points.blue_spawn must hold"},
        {MatchMode::Zone, "{\"boxes\": [], " + teams + "}", "m.json: zone is missing"},
        {MatchMode::Zone, "{\"boxes\": [], \"zone\": {}, " + teams + "}", ""},
        {MatchMode::Train, "{\"boxes\": [], " + teams + "}", "m.json: track is missing"},
        {MatchMode::Train, "{\"boxes\": [], \"track\": {}, " + teams + "}", ""},
        {MatchMode::Deathmatch, "{\"boxes\": [], " + free + "}", ""},
        {MatchMode::Deathmatch, "{\"boxes\": [], " + teams + "}", "m.json: points.spawn must hold at least 2 points"},
        {MatchMode::Demolition, R"({"boxes": [], "points": {"spawn": [[0, 0, 1]]}})", "found 1"},
    };
    for (const Case& c : cases) {
        // An empty result means playable; otherwise it holds the reason.
        const auto why = MatchScene::Unplayable(parse(c.layout), "m.json", c.mode);
        if (c.expected.empty()) {
            EXPECT_FALSE(why) << c.layout << ": " << why.value_or("");
        } else {
            ASSERT_TRUE(why) << c.layout;
            // Only a part of the reason is compared, so a row can name just the words that matter,
            // such as "found 1".
            EXPECT_NE(why->find(c.expected), std::string::npos) << *why;
        }
    }
    std::string error;
    // The content has to be loaded before a map can be looked up by name.
    ASSERT_TRUE(GameContent::Load(HEROFRONT_CONTENT_DIR, error)) << error;
    // The pairs are listed by hand, so a new map or a changed mode is checked only once it is
    // entered here.
    const std::pair<const char*, MatchMode> shipped[] = {{"yard", MatchMode::Tdm}, {"quarry", MatchMode::Demolition},
                                                          {"pit", MatchMode::Deathmatch}, {"railway", MatchMode::Train},
                                                          {"plaza", MatchMode::Zone}, {"arena", MatchMode::Tdm}};
    for (const auto& [map, mode] : shipped) {
        ASSERT_NE(GameContent::Map(map), nullptr) << map;
        EXPECT_FALSE(MatchScene::Unplayable(*GameContent::Map(map), map, mode)) << map;
    }
}

TEST(MatchSceneBotCountTest, TheCommandLineWinsOverTheMapWhichWinsOverTheScene) {
    struct Case {
        std::optional<int> override;
        int map;
        int scene;
        int expected;
    };
    // A map count of 0 means the map sets none: without an override 0 and 10 give 10, and 100 and
    // 10 give 100. An override of 30 beats the map's 100, and one of 3 beats the scene's 10.
    const Case cases[] = {{std::nullopt, 0, 10, 10}, {std::nullopt, 100, 10, 100}, {30, 100, 10, 30}, {3, 0, 10, 3}};
    for (const Case& c : cases) {
        MapLayout layout;
        layout.bots = c.map;
        MatchSceneSettings settings;
        settings.bots = c.scene;
        MatchScene::OverrideBotCount(c.override);
        EXPECT_EQ(MatchScene::BotCount(layout, settings), c.expected) << c.map << " " << c.scene;
    }
    // The override is static and outlives this test; left at 3, it would shrink the matches of
    // tests that run later in the same process.
    MatchScene::OverrideBotCount(std::nullopt);
}

TEST_F(MatchSceneTest, TheArenaHoldsAHundredBotsEachOnItsOwnSpawnPoint) {
    LogCapture log(false);
    engine().scenes().LoadNow(MatchScene::kArena);
    // Read after two frames, while the opening still holds the bots where they were spawned.
    Step(2);
    EXPECT_EQ(log.Count("", LogLevel::Error), 0);
    EnemyManager* manager = scene().FindObjectOfType<EnemyManager>();
    ASSERT_NE(manager, nullptr);
    // The count includes the hero, so the list below has one entry fewer.
    EXPECT_EQ(manager->botCount, 100);
    ASSERT_EQ(manager->enemies.size(), 99u) << "50 red, 49 blue and the hero";
    // Two bots on exactly the same x and z fall together into one entry, so 99 entries mean 99
    // different spots.
    std::set<std::pair<float, float>> spots;
    for (const Enemy* e : manager->enemies) spots.insert({e->transform().position().x, e->transform().position().z});
    EXPECT_EQ(spots.size(), 99u);
}

TEST_F(MatchSceneTest, AMissingMapLeavesAnEmptySceneAndStopsTheProgramNamingTheMapFile) {
    engine().scenes().Register("nowhere", [](Scene& s) {
        MatchSceneSettings settings;
        settings.map = "no-such-map";
        MatchScene::Build(s, settings);
    });
    // The failure is kept outside the scene, so it is cleared first, to be sure that the code read
    // below comes from this load.
    Application::ClearFailure();
    LogCapture log;
    engine().scenes().LoadNow("nowhere");
    Step(10);
    EXPECT_TRUE(log.Contains("maps/no-such-map.json: the map of this match is missing", LogLevel::Error));
    EXPECT_EQ(Application::failureCode(), 1);
    EXPECT_TRUE(engine().quitRequested());
    // No controller means that the build stopped before it set up a match.
    EXPECT_EQ(scene().FindObjectOfType<GameController>(), nullptr);
    // Cleared again so that the failure does not carry over into the next test.
    Application::ClearFailure();
}

}  // namespace
}  // namespace hf::testing
