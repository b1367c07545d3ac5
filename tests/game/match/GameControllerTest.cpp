/*
 * Plays matches of each mode in a scene built in code and checks how the controller sets up,
 * scores and ends them. Participants change static scores and raise updateScores; in the next
 * frame an active controller redraws the labels, looks for a result and clears the flag. Once a
 * result is declared the controller is inactive, so later scores leave the flag raised and change
 * nothing. Since the scores and the win and lose flags are static, they outlive a scene and the
 * set-up has to reset them. The flow manager holds the bots back until the opening time is over,
 * so tests that need living bots first step past it.
 */
#include "game/match/GameController.h"

#include <gtest/gtest.h>

#include "game/bots/BotFixture.h"
#include "game/match/EventTape.h"
#include "game/match/GameFlowManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "game/match/MapVariationManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace hf::testing {
namespace {

// None sets no mode flag at all and serves the scene without a mode.
enum class Mode { Tdm, Train, Demolition, Deathmatch, None };

class GameControllerTest : public BotFixture {
protected:
    // Seconds from the start until the bots come alive. Tests step slightly more than this when
    // they need bots to eliminate or freeze.
    static constexpr float kOpening = 2.0f;

    // A whole match scene of one mode, after its first frame (set-up done, bots idle).
    void Match(Mode mode, int bots = 6) {
        Arena();
        // Set before the Step at the end of this method, because the bots are created in that
        // first frame.
        manager->preferedBotCount = bots;
        Scene& s = scene();
        controller = &s.CreateGameObject("Controller").AddComponent<GameController>();
        controller->active = true;
        controller->winScore = 20;
        ui = &s.CreateGameObject("HUD").AddComponent<UI>();
        ui->enemyManager = manager;
        controller->ui = ui;
        ui->tdmRed = &Label("Red");
        ui->tdmBlue = &Label("Blue");
        ui->objectiveText = &Label("Objective");
        ui->demolition_text = &Label("Demolition");
        ui->timer_text = &Label("Timer");
        // A known text to begin with, so that a mode which clears the clock can be told from one
        // that leaves it alone.
        ui->timer_text->text = "0:00";
        // The panels start hidden, so one that is active after the first frame was shown by the
        // set-up.
        controller->tdmPanel = Panel("TdmPanel");
        controller->trainPanel = Panel("TrainPanel");
        controller->demolitionPanel = Panel("DemolitionPanel");
        controller->dmPanel = Panel("DmPanel");
        auto& variation = s.CreateGameObject("Variation").AddComponent<MapVariationManager>();
        variation.controller = controller;
        variation.tdm = mode == Mode::Tdm;
        variation.train = mode == Mode::Train;
        variation.demolition = mode == Mode::Demolition;
        variation.deathmatch = mode == Mode::Deathmatch;
        flow = &s.CreateGameObject("Flow").AddComponent<GameFlowManager>();
        flow->enemyManager = manager;
        flow->startSequenceTime = kOpening;
        flow->finalCanvas = &s.CreateGameObject("Final").AddComponent<CanvasGroup>();
        // Everything above must be wired before this frame, in which the controller resets the
        // scores, shows the panel and fills the labels.
        Step();
    }
    Text& Label(const char* name) { return scene().CreateGameObject(name).AddComponent<Text>(); }
    GameObject* Panel(const char* name) {
        GameObject& panel = scene().CreateGameObject(name);
        panel.SetActive(false);
        return &panel;
    }
    // Raises the scores as the participants do and lets the controller check them.
    void Score(int blue, int red) {
        GameController::blueScore = blue;
        GameController::redScore = red;
        GameController::updateScores = true;
        Step();
    }

    GameController* controller = nullptr;
    UI* ui = nullptr;
    GameFlowManager* flow = nullptr;
};

struct TdmCase {
    int blue, red;
    bool win, lose;
};

class TdmScores : public GameControllerTest, public ::testing::WithParamInterface<TdmCase> {};

// The target is 20. Both sides at 20 is a loss, because red is looked at before blue. 19 decides
// nothing, and 21 still wins, so the target may be overshot. The labels are redrawn even in the
// check that ends the match.
TEST_P(TdmScores, TheTeamThatReachesTheTargetDecidesAndTheLossIsCheckedFirst) {
    const TdmCase c = GetParam();
    Match(Mode::Tdm);
    Score(c.blue, c.red);
    EXPECT_EQ(UI::win, c.win);
    EXPECT_EQ(UI::lose, c.lose);
    EXPECT_EQ(controller->active, !(c.win || c.lose));
    EXPECT_FALSE(GameController::updateScores);
    EXPECT_EQ(ui->tdmBlue->text, std::to_string(c.blue));
    EXPECT_EQ(ui->tdmRed->text, std::to_string(c.red));
}

INSTANTIATE_TEST_SUITE_P(Scores, TdmScores,
                         ::testing::Values(TdmCase{19, 0, false, false}, TdmCase{20, 0, true, false},
                                           TdmCase{0, 19, false, false}, TdmCase{0, 20, false, true},
                                           TdmCase{20, 20, false, true}, TdmCase{19, 19, false, false},
                                           TdmCase{21, 5, true, false}));

TEST_F(GameControllerTest, NoCheckRunsUntilAScoreChanges) {
    Match(Mode::Tdm);
    // The score alone is already enough to win, but without the update flag three frames pass and
    // no check looks at it.
    GameController::blueScore = 20;
    Step(3);
    EXPECT_FALSE(UI::win);
    EXPECT_TRUE(controller->active);
}

TEST_F(GameControllerTest, AResultIsDeclaredOnceAndLaterScoresLeaveTheFlagSet) {
    Match(Mode::Tdm);
    Score(20, 3);
    ASSERT_TRUE(UI::win);
    // In a running match 20 to 20 would be a loss. Here the raised flag and the old label show
    // that the controller did not look at all.
    Score(20, 20);
    EXPECT_TRUE(UI::win);
    EXPECT_FALSE(UI::lose);
    EXPECT_TRUE(GameController::updateScores) << "no check runs after the end";
    EXPECT_EQ(ui->tdmRed->text, "3") << "no redraw after the end either";
}

TEST_F(GameControllerTest, AfterTheResultNoScoreIsLoggedAndALaterResultChangesNothing) {
    Match(Mode::Tdm);
    EventTape tape;
    Score(20, 3);
    ASSERT_TRUE(UI::win);
    // Starts after the win, so the expected two warnings come from the two direct calls below. The
    // Score call adds none, because no check runs after the end.
    LogCapture log;
    Score(20, 20);
    controller->LoseGame();
    controller->LoseGameNoFreeze();
    EXPECT_TRUE(UI::win);
    EXPECT_FALSE(UI::lose);
    EXPECT_EQ(tape.Types({"score", "result"}), (std::vector<std::string>{"score", "result"}));
    EXPECT_EQ(tape.Events("result").front()["result"], "win");
    EXPECT_EQ(log.Count("second match result", LogLevel::Warning), 2);
}

TEST_F(GameControllerTest, TheEndOfTheMatchFreezesEveryBot) {
    Match(Mode::Tdm);
    // Goes past the opening so that the bots are already running when the loss freezes them.
    Step(Seconds(kOpening + 0.1f));
    Score(0, 20);
    for (const Enemy* e : manager->enemies) EXPECT_TRUE(e->bot->freeze);
}

TEST_F(GameControllerTest, TheFirstScoreRaisesTheFirstKillFlagAndTheSecondDoesNot) {
    Match(Mode::Tdm);
    Score(0, 1);  // the player's own death counts
    EXPECT_TRUE(TextEffectManager::firstKill);
    // Without this the flag would still be raised from the first score, and the second check would
    // prove nothing.
    TextEffectManager::firstKill = false;  // the kill texts consume it
    Score(1, 1);
    EXPECT_FALSE(TextEffectManager::firstKill);
}

TEST_F(GameControllerTest, ABotEliminationReachesTheScoresThroughTheNextFrame) {
    Match(Mode::Tdm);
    Step(Seconds(kOpening + 0.1f));
    Enemy* red = manager->enemies.front();
    // The points go to the other team, so the test must be sure that the first bot is red before
    // it expects a blue point.
    ASSERT_TRUE(red->red_team);
    red->Eliminate();
    // Eliminating changes the static score at once, but the label and the first-kill flag wait for
    // the controller's check in the next frame.
    EXPECT_EQ(ui->tdmBlue->text, "0");
    Step();
    EXPECT_EQ(ui->tdmBlue->text, "1");
    EXPECT_TRUE(TextEffectManager::firstKill);
}

TEST_F(GameControllerTest, TeamDeathmatchStartsFromZeroWithTheTargetShown) {
    // Leftovers of an earlier match, set before the scene is built. The set-up must return the
    // three scores to zero and replace the objective with winScore, here 20.
    GameController::blueScore = 7;
    GameController::redScore = 4;
    GameController::playerScore = 3;
    GameController::objectiveScore = 2;
    Match(Mode::Tdm);
    EXPECT_EQ(GameController::blueScore, 0);
    EXPECT_EQ(GameController::redScore, 0);
    EXPECT_EQ(GameController::playerScore, 0);
    EXPECT_EQ(GameController::objectiveScore, 20);
    EXPECT_EQ(ui->objectiveText->text, "20");
    EXPECT_EQ(ui->tdmRed->text, "0");
}

TEST_F(GameControllerTest, DemolitionIsWonAfterNineEliminationsWithTheCounterAtOne) {
    Match(Mode::Demolition, 10);
    EXPECT_EQ(ui->demolition_text->text, "10");
    ASSERT_EQ(manager->enemies.size(), 10u);
    Step(Seconds(kOpening + 0.1f));
    // The counter starts at 10 and the match is won at 1, not at 0. Eight eliminations leave 10 -
    // 8 = 2, and the ninth brings the win while the tenth bot is still in play.
    for (int i = 0; i < 8; ++i) manager->enemies[static_cast<size_t>(i)]->Eliminate();
    Step();
    EXPECT_EQ(ui->demolition_text->text, "2");
    EXPECT_FALSE(UI::win);
    EXPECT_TRUE(controller->demolitionPanel->activeSelf());
    manager->enemies[8]->Eliminate();
    Step();
    EXPECT_EQ(ui->demolition_text->text, "1");
    EXPECT_TRUE(UI::win);
    EXPECT_FALSE(controller->demolitionPanel->activeSelf());
}

TEST_F(GameControllerTest, DemolitionTellsTheEliminationsLeftAtEachCheckUntilTheWin) {
    // Opened before the match is built, so a line written during the set-up would be caught by the
    // empty check below.
    EventTape tape;
    Match(Mode::Demolition, 10);
    Step(Seconds(kOpening + 0.1f));
    EXPECT_TRUE(tape.Events("eliminations_left").empty()) << "nine to go is where every demolition starts";
    manager->enemies[0]->Eliminate();
    manager->enemies[1]->Eliminate();
    Step();  // two in one frame: one check
    // Adds eliminations three to ten, one check for each. With the earlier pair logged as one
    // line, the third to ninth add seven more, which makes eight; the tenth comes after the win
    // and is not logged.
    for (size_t i = 2; i < 10; ++i) {
        manager->enemies[i]->Eliminate();
        Step();
    }
    const auto left = tape.Events("eliminations_left");
    ASSERT_EQ(left.size(), 8u) << "one line per check that found the counter moved, none after the win";
    // What is left is the counter minus one: two eliminations take it from 10 to 8, so 7 remain.
    EXPECT_EQ(left[0]["left"], 7);
    EXPECT_EQ(left[0]["eliminated"], 2);
    EXPECT_EQ(left.back()["left"], 0);
    EXPECT_EQ(left.back()["eliminated"], 9);
    const auto order = tape.Types({"eliminations_left", "result"});
    // The line with nothing left must come before the result, so a reader of the log sees the
    // cause first.
    EXPECT_EQ(order.back(), "result");
    EXPECT_EQ(order[order.size() - 2], "eliminations_left");
}

struct FewBotsCase {
    int bots;
    int target;  // eliminations that win
};

class DemolitionTarget : public GameControllerTest, public ::testing::WithParamInterface<FewBotsCase> {};

// Eliminated bots never return, so a demolition with fewer than nine bots is won once every
// one of them is out, and says so once; nine or more keep the nine.
TEST_P(DemolitionTarget, IsEveryBotWhenFewerThanNinePlay) {
    const FewBotsCase c = GetParam();
    EventTape tape;
    // Both recorders start before the match, because the warning about too few bots belongs to the
    // set-up.
    LogCapture log;
    Match(Mode::Demolition, c.bots);
    ASSERT_EQ(manager->enemies.size(), static_cast<size_t>(c.bots));
    EXPECT_EQ(log.Count("fewer than the 9 eliminations", LogLevel::Warning), c.bots < 9 ? 1 : 0);
    // The counter starts one above the target because it wins at 1. Three bots start at 4, ten
    // bots at 10, and no bots at 1, which is already won.
    EXPECT_EQ(controller->demolitionStart(), c.target + 1);
    EXPECT_EQ(ui->demolition_text->text, std::to_string(c.target + 1));
    Step(Seconds(kOpening + 0.1f));
    for (int i = 0; i < c.target; ++i) {
        EXPECT_FALSE(UI::win) << "after " << i << " eliminations";
        manager->enemies[static_cast<size_t>(i)]->Eliminate();
        Step();
    }
    // With no bots the loop never steps, so one more frame gives the controller time to declare
    // the win.
    if (c.target == 0) Step();
    EXPECT_TRUE(UI::win);
    EXPECT_EQ(ui->demolition_text->text, "1");
    const auto left = tape.Events("eliminations_left");
    ASSERT_EQ(left.size(), static_cast<size_t>(c.target));
    if (c.target > 0) {
        EXPECT_EQ(left.back()["left"], 0);
        EXPECT_EQ(left.back()["eliminated"], c.target);
    }
    // Counted again after the play, to show that the later checks do not repeat the warning.
    EXPECT_EQ(log.Count("fewer than the 9 eliminations", LogLevel::Warning), c.bots < 9 ? 1 : 0) << "once";
}

INSTANTIATE_TEST_SUITE_P(Bots, DemolitionTarget,
                         ::testing::Values(FewBotsCase{0, 0}, FewBotsCase{1, 1}, FewBotsCase{3, 3},
                                           FewBotsCase{8, 8}, FewBotsCase{9, 9}, FewBotsCase{10, 9}),
                         [](const auto& info) { return std::to_string(info.param.bots) + "Bots"; });

struct PanelCase {
    Mode mode;
    bool tdm, train, demolition, deathmatch;
    bool clockCleared;
};

class ModeSetUp : public GameControllerTest, public ::testing::WithParamInterface<PanelCase> {};

// One case per mode: its own panel is shown and the other three stay hidden, and the spawner
// receives the same flags. Train and deathmatch have no countdown, so their clock text becomes a
// single space and the timer stops.
TEST_P(ModeSetUp, EachModeShowsItsPanelHandsItsFlagsToTheSpawnerAndStartsBotsAfterTheOpening) {
    const PanelCase c = GetParam();
    Match(c.mode, 4);
    EXPECT_EQ(controller->tdmPanel->activeSelf(), c.tdm);
    EXPECT_EQ(controller->trainPanel->activeSelf(), c.train);
    EXPECT_EQ(controller->demolitionPanel->activeSelf(), c.demolition);
    EXPECT_EQ(controller->dmPanel->activeSelf(), c.deathmatch);
    EXPECT_EQ(manager->controller, controller);
    EXPECT_EQ(manager->TDM, c.tdm);
    EXPECT_EQ(manager->train, c.train);
    EXPECT_EQ(manager->demolition, c.demolition);
    EXPECT_EQ(manager->deathmatch, c.deathmatch);
    EXPECT_EQ(ui->timer_text->text, c.clockCleared ? " " : "0:00");
    EXPECT_EQ(ui->timerActive(), !c.clockCleared);
    ASSERT_FALSE(manager->enemies.empty());
    // The bots already exist but are not alive yet. Reading at about 1.8 s and again at 2.2 s
    // brackets the two-second opening; the final canvas goes from opaque to transparent in the
    // same window.
    Step(Seconds(kOpening - 0.2f));
    for (const Enemy* e : manager->enemies) EXPECT_FALSE(e->alive) << "bots wait for the opening";
    EXPECT_FLOAT_EQ(flow->finalCanvas->alpha, 1.0f);
    Step(Seconds(0.4f));
    for (const Enemy* e : manager->enemies) EXPECT_TRUE(e->alive);
    EXPECT_FLOAT_EQ(flow->finalCanvas->alpha, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeSetUp,
                         ::testing::Values(PanelCase{Mode::Tdm, true, false, false, false, false},
                                           PanelCase{Mode::Train, false, true, false, false, true},
                                           PanelCase{Mode::Demolition, false, false, true, false, false},
                                           PanelCase{Mode::Deathmatch, false, false, false, true, true}));

TEST_F(GameControllerTest, PlayBeginsByRemovingTheOpeningCameraMoveAndRaisingTheHudStart) {
    Match(Mode::Tdm);
    auto controllerWithStart = AnimatorController::Builder().Bool("start").State("idle", 1.0f).Build();
    GameObject& cam = scene().CreateGameObject("OpeningCam");
    // Attached after the first frame but before the opening ends, which is early enough because
    // the flow manager uses both Animators when play begins.
    flow->camAnimator = &cam.AddComponent<Animator>(controllerWithStart);
    flow->hud = &scene().CreateGameObject("HudAnim").AddComponent<Animator>(controllerWithStart);
    // A Ref turns false once its component is destroyed, while a plain pointer would stay non-null
    // and could not show the removal.
    Ref<Animator> opening = flow->camAnimator;
    Step(Seconds(kOpening - 0.2f));
    EXPECT_TRUE(opening);
    EXPECT_FALSE(flow->hud->GetBool("start"));
    Step(Seconds(0.4f));
    EXPECT_FALSE(opening) << "the opening animation is gone for good";
    EXPECT_NE(scene().Find("OpeningCam"), nullptr) << "only the animation goes, not the camera";
    EXPECT_TRUE(flow->hud->GetBool("start"));
}

TEST_F(GameControllerTest, ASceneWithoutAModeShowsNoPanelAndSpawnsNoBots) {
    // Starts before the match, because the error is logged during the set-up.
    LogCapture log;
    Match(Mode::None);
    EXPECT_EQ(log.Count("No Active Gamemodes!!", LogLevel::Error), 1);
    EXPECT_FALSE(controller->tdmPanel->activeSelf());
    EXPECT_FALSE(controller->trainPanel->activeSelf());
    EXPECT_FALSE(controller->demolitionPanel->activeSelf());
    EXPECT_FALSE(controller->dmPanel->activeSelf());
    EXPECT_TRUE(manager->enemies.empty());
    Step(Seconds(kOpening + 0.1f));
    // The opening still runs to its end, even with no mode and no bots to start.
    EXPECT_TRUE(flow->started());
}

TEST_F(GameControllerTest, LosingWithoutFreezeClearsTheWinEndsTheMatchAndStopsTheBots) {
    Match(Mode::Demolition, 9);
    Step(Seconds(kOpening + 0.1f));
    controller->LoseGameNoFreeze();
    EXPECT_TRUE(UI::lose);
    EXPECT_FALSE(UI::win);
    EXPECT_FALSE(controller->active);
    for (const Enemy* e : manager->enemies) EXPECT_TRUE(e->bot->freeze) << "the match is over for the bots too";
    manager->enemies.front()->Eliminate();
    // One elimination and eight steps by hand make nine, enough in a running match to take the
    // counter from 10 to the winning 1. The raised flag asks for a check, which the ended match
    // must ignore.
    for (int i = 0; i < 8; ++i) GameController::objectiveScore -= 1;
    GameController::updateScores = true;
    Step();
    EXPECT_FALSE(UI::win) << "a lost match is not won later";
}

TEST_F(GameControllerTest, TheZombieScoreListIsSortedHighestFirst) {
    Match(Mode::Tdm);
    GameController::playerScore = 4;
    GameController::blueScore = 9;
    GameController::redScore = 1;
    // Called directly, without the update flag or a frame. The values 4, 9 and 1 must come back as
    // 9, 4, 1.
    controller->UpdateZombie();
    EXPECT_EQ(controller->zombieScores(), (std::vector<int>{9, 4, 1}));
}

}  // namespace
}  // namespace hf::testing
