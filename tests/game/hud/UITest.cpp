#include "game/hud/UI.h"

#include <gtest/gtest.h>

#include "game/bots/BotFixture.h"
#include "game/match/GameController.h"
#include "platform/ui/Text.h"

namespace hf::testing {
namespace {

class UITest : public BotFixture {
protected:
    UI& Hud() {
        LoadEmpty();
        UI& hud = scene().CreateGameObject("HUD").AddComponent<UI>();
        hud.kd_text = &scene().CreateGameObject("KD").AddComponent<Text>();
        hud.timer_text = &scene().CreateGameObject("Timer").AddComponent<Text>();
        return hud;
    }
};

TEST_F(UITest, AMatchStartClearsThePreviousResultAndShowsTheCounter) {
    UI::win = true;
    UI::lose = true;
    UI& hud = Hud();
    hud.player_kills = 3;
    hud.player_deaths = 1;
    Step();
    EXPECT_FALSE(UI::win);
    EXPECT_FALSE(UI::lose);
    EXPECT_EQ(hud.kd_text->text, "3/1");
}

TEST_F(UITest, AClockStoppedDuringSetUpStaysStoppedWhenTheHudStarts) {
    UI& hud = Hud();
    hud.ClearTimer();  // the match set-up may run before the HUD's first frame
    Step();
    EXPECT_FALSE(hud.timerActive());
    EXPECT_EQ(hud.timer_text->text, " ");
}

TEST_F(UITest, EachResultSetsItsFlagAndClearsTheOther) {
    UI& hud = Hud();
    Step();
    hud.LoseGame();
    EXPECT_TRUE(UI::lose);
    EXPECT_FALSE(UI::win);
    hud.WinGame();
    EXPECT_TRUE(UI::win);
    EXPECT_FALSE(UI::lose);
    hud.LoseGameNoFreeze();
    EXPECT_TRUE(UI::lose);
    EXPECT_FALSE(UI::win);
}

}  // namespace
}  // namespace hf::testing
