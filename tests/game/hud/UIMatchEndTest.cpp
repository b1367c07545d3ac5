// The HUD's end-of-match operations on their own, without a match scene.
#include <gtest/gtest.h>

#include "game/bots/BotBehaviour.h"
#include "game/bots/BotFixture.h"
#include "game/hud/MenuManager.h"
#include "game/hud/UI.h"
#include "game/player/Player.h"
#include "platform/input/Input.h"

namespace hf::testing {
namespace {

// Each test builds just the HUD parts that its operation touches.
class UIMatchEndTest : public BotFixture {
protected:
    // Both flags are static and would carry over into the next test: LockGame raises the freeze,
    // and the banner test raises drawRevive itself.
    void TearDown() override {
        Player::freeze = false;
        UI::drawRevive = false;
        BotFixture::TearDown();
    }
};

TEST_F(UIMatchEndTest, LockingTheGameFreezesEveryoneClosesThePauseMenuAndShowsTheCursor) {
    Arena();
    SpawnMode(true, false, false, false, 4);
    manager->StartBots();
    UI& ui = scene().CreateGameObject("HUD").AddComponent<UI>();
    MenuManager& menu = scene().CreateGameObject("Pause").AddComponent<MenuManager>();
    ui.enemyManager = manager;
    ui.menuManager = &menu;
    // Cursor and freeze are first set to the opposite of what LockGame must leave, so the checks
    // prove a change.
    Input::SetCursorVisible(false);
    Player::freeze = false;

    ui.LockGame();
    EXPECT_TRUE(Player::freeze);
    EXPECT_FALSE(menu.active);
    EXPECT_TRUE(Input::cursorVisible());
    // The freeze has to reach each bot's own behaviour as well as the player's static flag.
    for (const Enemy* e : manager->enemies) EXPECT_TRUE(e->bot->freeze) << e->id;
    EXPECT_FALSE(ui.endStarted()) << "locking declares no result";
}

TEST_F(UIMatchEndTest, TheResultBannerReplacesTheKilledByBannerAndShowsOnlyTheResultsOwnMarks) {
    LoadEmpty();
    UI& ui = scene().CreateGameObject("HUD").AddComponent<UI>();
    ui.win_result = &scene().CreateGameObject("Win");
    ui.lose_result = &scene().CreateGameObject("Lose");
    ui.winFlag = &scene().CreateGameObject("WinFlag");
    ui.loseFlag = &scene().CreateGameObject("LoseFlag");
    Step();
    // No frame runs between this request and the check, so the result call itself must have
    // cleared it.
    UI::drawRevive = true;
    ui.LoseGameNoFreeze();
    EXPECT_FALSE(UI::drawRevive);
    EXPECT_FALSE(ui.win_result->activeSelf());
    EXPECT_FALSE(ui.winFlag->activeSelf());
    EXPECT_TRUE(ui.lose_result->activeSelf());
    EXPECT_TRUE(ui.loseFlag->activeSelf());
}

TEST_F(UIMatchEndTest, AMedalIndexOutsideTheListShowsNoMedalAndSaysSo) {
    LoadEmpty();
    UI& ui = scene().CreateGameObject("HUD").AddComponent<UI>();
    // Two medals make 0 and 1 the valid indexes; 2 is the first one past the end. The call must
    // hide both and log one error, without reading beyond the list.
    ui.medals = {&scene().CreateGameObject("A"), &scene().CreateGameObject("B")};
    LogCapture log;
    ui.UpdateMedals(2);
    EXPECT_FALSE(ui.medals[0]->activeSelf());
    EXPECT_FALSE(ui.medals[1]->activeSelf());
    EXPECT_EQ(log.Count("no medal 2", LogLevel::Error), 1);
}

}  // namespace
}  // namespace hf::testing
