// The tutorial as "tutorial1" builds it: objectives and their counter, automatic fire from the
// second objective, the points, the three waves and the completion screen.
#include <gtest/gtest.h>

#include "game/bots/Assistor.h"
#include "game/bots/BotBehaviour.h"
#include "game/bots/Enemy.h"
#include "game/hud/UI.h"
#include "game/match/Tags.h"
#include "game/player/AutoShoot.h"
#include "game/player/Player.h"
#include "game/player/PlayerInputHandler.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialBots.h"
#include "game/tutorial/TutorialPoint.h"
#include "game/weapons/Bullet.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"
#include "scenes/match/TutorialScene.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {
namespace {

// Frames in one second of game time: Step(5 * kSecond) runs 300 frames.
constexpr int kSecond = 60;

// Runs against the real tutorial scene rather than a hand-made one, so the tests depend on its
// layout: five objectives, nine bots and the points on the map.
class TutorialTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        engine().scenes().LoadNow(TutorialScene::kName);
        // One frame lets the loaded scene start before anything is looked up in it.
        Step();
        tutorial = scene().FindObjectOfType<Tutorial>();
        ASSERT_NE(tutorial, nullptr);
        bots = tutorial->bots;
        ASSERT_NE(bots, nullptr);
        // Bot() indexes the list without a check, up to 2 * 3 + 2 = 8, so a map with fewer bots
        // has to stop the test here.
        ASSERT_EQ(bots->enemies.size(), 9u);
    }

    std::string Counter() const { return tutorial->objetives_text->text; }
    std::string Task() const { return tutorial->task_text->text; }

    // Wave w (0-based) of the scene: its three bots, in the order the map lists them.
    Enemy& Bot(int wave, int n) { return *bots->enemies[static_cast<size_t>(wave * 3 + n)]; }

    // A player bullet of `damage` flying into the bot's hit volume.
    void Shoot(Enemy& e, float damage) {
        GameObject& obj = scene().CreateGameObject("Shot");
        obj.SetTag(tags::Bullet);
        obj.transform().SetPosition(e.transform().position() + Vector3(0.0f, -1.0f, 0.0f));
        obj.AddComponent<SphereCollider>(0.05f).SetIsTrigger(true);
        obj.AddComponent<Bullet>().damage = damage;
        // Calls the trigger handler directly, so the hit has landed when Shoot returns and no
        // physics frame is needed. Tests can therefore check a bot right after the shot.
        e.OnTriggerEnter(*obj.GetComponent<Collider>());
    }

    // 150 against 100 health kills with one bullet, so each call is exactly one elimination.
    void Eliminate(Enemy& e) { Shoot(e, 150.0f); }

    TutorialPoint* PointFor(int objective, int n = 0) {
        int seen = 0;
        for (TutorialPoint* p : scene().FindObjectsOfType<TutorialPoint>(true)) {
            // seen only goes up for points of the wanted objective, because the index is compared
            // first. PointFor(2, 1) thus skips one point of objective 2 and returns the next; the
            // result is null when there are too few.
            if (p->index == objective && seen++ == n) return p;
        }
        return nullptr;
    }

    Tutorial* tutorial = nullptr;
    TutorialBots* bots = nullptr;
};

TEST_F(TutorialTest, TheCounterShowsTheObjectiveOfTheTotalAndAutomaticFireComesOnWithTheSecond) {
    const auto& tasks = TutorialScene::Tasks();
    ASSERT_EQ(tasks.size(), 5u);
    EXPECT_EQ(Counter(), "Objectives 1/5");
    EXPECT_EQ(Task(), tasks[0]);
    ASSERT_NE(tutorial->autoShoot, nullptr);
    // The qualified call asks for the component's own switch, whatever AutoShoot itself may
    // declare under that name.
    EXPECT_FALSE(tutorial->autoShoot->Component::enabled()) << "no automatic fire before the second objective";

    tutorial->Next(1);
    EXPECT_EQ(tutorial->index, 0) << "a key other than the current objective does nothing";
    tutorial->Next(0);
    EXPECT_EQ(Counter(), "Objectives 2/5");
    EXPECT_EQ(Task(), tasks[1]);
    EXPECT_TRUE(tutorial->autoShoot->Component::enabled());
    Step();
    EXPECT_TRUE(tutorial->autoShoot->isActiveAndEnabled()) << "the trigger runs from now on";

    // Keys 1, 2 and 3 each match the current objective in turn and take the index from 1 to 4. The
    // counter shows index + 1, hence 5/5.
    for (int key = 1; key < 4; ++key) tutorial->Next(key);
    EXPECT_EQ(Counter(), "Objectives 5/5");
    EXPECT_EQ(Task(), tasks[4]);
}

TEST_F(TutorialTest, OneHintPanelShowsAtATimeAndThePanelOfANewObjectivePopsIn) {
    ASSERT_EQ(tutorial->panels.size(), 5u);
    EXPECT_TRUE(tutorial->panels[0]->activeSelf());
    for (size_t i = 1; i < 5; ++i) EXPECT_FALSE(tutorial->panels[i]->activeSelf()) << i;
    // A second is enough for the opening pop to finish, so the scales are compared with exactly
    // one.
    Step(kSecond);
    EXPECT_EQ(tutorial->panels[0]->transform().localScale(), Vec3::one);
    EXPECT_EQ(tutorial->taskObject->transform().localScale(), Vec3::one);

    tutorial->Next(0);
    EXPECT_FALSE(tutorial->panels[0]->activeSelf());
    EXPECT_TRUE(tutorial->panels[1]->activeSelf());
    // Checked before any frame runs, so these are the starting values of the pop: the task text
    // begins at kPopScale and the new panel at nothing, then grows to full size.
    EXPECT_EQ(tutorial->taskObject->transform().localScale(), Vector3(Tutorial::kPopScale));
    EXPECT_EQ(tutorial->panels[1]->transform().localScale(), Vec3::zero);
    Step(kSecond);
    EXPECT_EQ(tutorial->panels[1]->transform().localScale(), Vec3::one);
}

TEST_F(TutorialTest, AnObjectiveBeyondTheListIsASceneErrorThatKeepsTheLastGoodOneOnScreen) {
    // Four steps reach index 4, the last objective. The fifth still moves the index to 5, but with
    // no text for it the counter and task keep what they showed.
    for (int key = 0; key < 4; ++key) tutorial->Next(key);
    LogCapture log;
    tutorial->Next(4);
    EXPECT_EQ(tutorial->index, 5);
    EXPECT_TRUE(log.Contains("Tutorial: no objective 5", LogLevel::Error));
    EXPECT_EQ(Counter(), "Objectives 5/5");
    EXPECT_EQ(Task(), TutorialScene::Tasks()[4]);
}

// Objectives here are counted from 0, as in tutorial->index, so 1 is the one the screen shows as
// 2/5.
struct WaveCase {
    const char* name;
    int objectiveAtFirstWaveEnd;   // the objective while the third bot falls
    int objectiveAtSecondWaveEnd;  // the objective while the sixth falls
    int afterFirst;                // the objective right after the third
    int afterSecond;               // right after the sixth
};

// Joins the scene fixture with the table of cases, so that every row plays the waves in a freshly
// loaded tutorial.
class TutorialWaves : public TutorialTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(TutorialWaves, TheWavesTurnAtThreeSixAndNineAndMoveTheObjectiveOnlyFromOneAndThree) {
    const WaveCase& c = GetParam();
    ASSERT_EQ(bots->enemyGroups.size(), 2u);
    auto killWave = [&](int wave) {
        for (int n = 0; n < 3; ++n) Eliminate(Bot(wave, n));
    };
    for (int n = 0; n < 2; ++n) Eliminate(Bot(0, n));
    EXPECT_FALSE(bots->enemyGroups[0]->activeSelf()) << "two eliminations release nothing";
    // Set just before the wave's last bot falls, because the objective held at that moment decides
    // whether it moves. The two earlier eliminations do not look at it.
    tutorial->index = c.objectiveAtFirstWaveEnd;
    Eliminate(Bot(0, 2));
    // Three waves but only two groups: the third elimination switches on group 0, the sixth group
    // 1, whatever the objective is.
    EXPECT_EQ(tutorial->botStage, 1);
    EXPECT_TRUE(bots->enemyGroups[0]->activeSelf());
    EXPECT_FALSE(bots->enemyGroups[1]->activeSelf());
    EXPECT_EQ(tutorial->index, c.afterFirst);
    Step();

    for (int n = 0; n < 2; ++n) Eliminate(Bot(1, n));
    tutorial->index = c.objectiveAtSecondWaveEnd;
    Eliminate(Bot(1, 2));
    EXPECT_EQ(tutorial->botStage, 2);
    EXPECT_TRUE(bots->enemyGroups[1]->activeSelf());
    EXPECT_EQ(tutorial->index, c.afterSecond);
    EXPECT_FALSE(tutorial->completed());
    Step();

    killWave(2);
    EXPECT_TRUE(tutorial->completed()) << "the ninth elimination ends the tutorial";
    EXPECT_EQ(tutorial->eliminations(), 9);
    EXPECT_EQ(tutorial->botsEliminated, 10) << "one from the start and one per elimination";
}

// Only 1 and 3 move: InTurn goes 1 to 2 and later 3 to 4, while AheadOfTheWaves stays at 2 and at
// 4. The last argument names each test after its row, so a row name may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Objectives, TutorialWaves,
    ::testing::Values(WaveCase{"InTurn", 1, 3, 2, 4},
                      WaveCase{"StillWalkingToTheFirstPoint", 0, 0, 0, 0},
                      WaveCase{"AheadOfTheWaves", 2, 4, 2, 4},
                      WaveCase{"SecondWaveBeforeTheGate", 1, 2, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, TheNinthEliminationShowsTheCompletionScreenFreezesThePlayerAndTheMenuLoadsThreeSecondsLater) {
    ASSERT_FALSE(tutorial->completeUI->activeSelf());
    for (int wave = 0; wave < 3; ++wave) {
        for (int n = 0; n < 3; ++n) Eliminate(Bot(wave, n));
        Step();
    }
    EXPECT_TRUE(tutorial->completeUI->activeInHierarchy());
    EXPECT_TRUE(Player::freeze);
    EXPECT_FALSE(tutorial->player->playerInputHandler->enabled()) << "no more walking or firing";
    // One frame has already passed in the loop since the ninth elimination. With the three-second
    // delay, 177 more make 178, just short of 180, and the tutorial is still loaded; four more
    // make 182 and the menu must be there.
    Step(Tutorial::kCompleteDelay * kSecond - 3);
    EXPECT_EQ(scene().name(), TutorialScene::kName);
    Step(4);
    EXPECT_EQ(scene().name(), "Menu");
}

TEST_F(TutorialTest, SkipLoadsTheMenuAtOnce) {
    // Unlike the completion screen, skipping waits for no delay: a single frame later the scene
    // has changed.
    tutorial->PassTutorial();
    Step();
    EXPECT_EQ(scene().name(), "menu");
}

TEST_F(TutorialTest, APointReachedOutOfTurnIsUsedUpWithItsOppositeAndLeavesTheObjective) {
    TutorialPoint* gateW = PointFor(2, 0);
    TutorialPoint* gateE = PointFor(2, 1);
    ASSERT_TRUE(gateW && gateE);
    ASSERT_EQ(gateW->opposite.Get(), &gateE->gameObject());
    // This point belongs to objective 2 while the tutorial is at 0. Its key does not match, so
    // nothing advances, yet the point and its opposite both vanish.
    gateW->Reached();
    EXPECT_EQ(tutorial->index, 0);
    EXPECT_FALSE(gateW->gameObject().activeSelf());
    EXPECT_FALSE(gateE->gameObject().activeSelf());
    EXPECT_EQ(Counter(), "Objectives 1/5");

    TutorialPoint* first = PointFor(0);
    ASSERT_NE(first, nullptr);
    first->Reached();
    first->Reached();
    EXPECT_EQ(tutorial->index, 1) << "a point counts once";
    EXPECT_FALSE(first->gameObject().activeSelf());
}

TEST_F(TutorialTest, ThePlayerWalkingIntoTheFirstPointCompletesTheFirstObjective) {
    TutorialPoint* first = PointFor(0);
    ASSERT_NE(first, nullptr);
    Player& player = *tutorial->player;
    Step(kSecond);  // the hero takes control
    // Moves the player's core into the point and leaves the rest to the following frames. Reached
    // is not called here, so the test covers the contact between player and point as well.
    player.core->transform().SetPosition(first->transform().position());
    Step(5);
    EXPECT_EQ(tutorial->index, 1);
    EXPECT_FALSE(first->gameObject().activeSelf());
}

TEST_F(TutorialTest, TutorialBotsStandAsRedTargetsWithAHundredHealthAndNeverAct) {
    for (Enemy* e : bots->enemies) {
        EXPECT_TRUE(e->tutorial_mode);
        EXPECT_TRUE(e->red_team);
        EXPECT_EQ(e->tag(), tags::Red);
        EXPECT_EQ(e->hp, 100.0f);
        EXPECT_EQ(e->maxHp, 100.0f);
        EXPECT_TRUE(e->alive);
        ASSERT_NE(e->bot, nullptr);
        EXPECT_FALSE(e->bot->active);
        EXPECT_NE(e->tut_bot, nullptr);
    }
    Enemy& e = Bot(0, 1);
    const Vector3 at = e.bot->parent->transform().position();
    // 30 of 100 health leaves the bot alive, so standing still for the next five seconds is its
    // own doing and not the effect of death.
    Shoot(e, 30.0f);  // a hit would make a match bot turn on the player
    Step(5 * kSecond);
    EXPECT_EQ(e.bot->parent->transform().position(), at);
    EXPECT_FALSE(e.bot->attack);
    EXPECT_EQ(e.bot->shootCount, 0);
}

// The fault this guards against: a tutorial elimination that returned at once left the bot
// alive below 2 health, so every further hit credited the player again.
TEST_F(TutorialTest, ATutorialBotDiesOnceAndIsCreditedOnceWhateverHitsItAfterwards) {
    Enemy& e = Bot(0, 0);
    UI& ui = *tutorial->ui;
    // The first 60 leaves 40 health, the second kills. 120 damage against 100 must end at exactly
    // 0, not at -20.
    Shoot(e, 60.0f);
    Shoot(e, 60.0f);
    EXPECT_FALSE(e.alive);
    EXPECT_EQ(e.hp, 0.0f);
    // From here the dead bot is hit by each route the test knows: another bullet, both damage
    // calls, the medusa check and a direct elimination. None may add to the single kill;
    // botsEliminated reads 2 because it starts at 1.
    Shoot(e, 60.0f);
    e.GetDamageFromPlayer(30.0f);
    e.GetDamage(30, true);
    e.CheckMedusaUlti();
    e.Eliminate();
    EXPECT_EQ(ui.player_kills, 1);
    EXPECT_EQ(tutorial->eliminations(), 1);
    EXPECT_EQ(tutorial->botsEliminated, 2);
    EXPECT_FALSE(e.boxCollider->enabled());
    EXPECT_FALSE(e.assistor->enabled);
    EXPECT_FALSE(e.healthBar->activeSelf());
    EXPECT_TRUE(e.bot->dead);
    Step();
    ASSERT_NE(ui.spawnedEliminate(), nullptr) << "the kill feed names it";
}

TEST_F(TutorialTest, ADeadTutorialBotKeepsItsAgentGoingAndIsPutAwayFiveSecondsLater) {
    Enemy& e = Bot(0, 2);
    NavMeshAgent& agent = *e.bot->agent;
    agent.SetDestination({3.0f, 0.0f, -3.0f});
    // Read back from the agent rather than reusing the requested point, since the agent may have
    // moved it onto the mesh.
    const Vector3 goal = agent.destination();  // on the mesh
    Eliminate(e);
    EXPECT_EQ(agent.destination(), goal) << "DieTutorial leaves the agent alone";
    // With a removal time of five seconds this stops at frame 298, when the body must still be
    // there; three more frames pass the 300 mark.
    Step(static_cast<int>(Enemy::kTutorialRemoval * kSecond) - 2);
    EXPECT_TRUE(e.bot->parent->activeSelf());
    Step(3);
    EXPECT_FALSE(e.bot->parent->activeSelf());
}

TEST_F(TutorialTest, ARespawnedTutorialBotGrowsBackToFullSizeAtItsPlaceAndStillStands) {
    Enemy& e = Bot(0, 1);
    GameObject& root = *e.bot->parent;
    const Vector3 place = root.transform().position();
    Eliminate(e);
    // Pushes the body 4 units away first; otherwise a respawn that forgot to bring it back would
    // pass the distance check.
    root.transform().SetPosition(place + Vector3(4.0f, 0.0f, 0.0f));
    e.RespawnTutorial();
    // The bot is alive, hittable and at full health at once, while its size starts from zero and
    // only reaches one over the following frames.
    EXPECT_EQ(root.transform().localScale(), Vec3::zero);
    EXPECT_LT(Vec3::Distance(root.transform().position(), place), 0.2f) << "its place, give or take the mesh height";
    EXPECT_TRUE(e.alive);
    EXPECT_EQ(e.hp, 100.0f);
    EXPECT_TRUE(e.boxCollider->enabled());
    EXPECT_TRUE(e.assistor->enabled);
    EXPECT_FALSE(e.bot->active) << "a tutorial bot never walks or fires";
    Step(2 * kSecond);
    EXPECT_EQ(root.transform().localScale(), Vec3::one);
}

}  // namespace
}  // namespace hf::testing
