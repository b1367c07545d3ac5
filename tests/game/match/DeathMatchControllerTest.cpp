/*
 * Plays short free-for-all matches against a table of named bots and checks the countdown label,
 * the result and the leader display. Kills are fed in by direct calls, which update scores, texts
 * and the leader sprite at once, while the time runs down by stepped frames. When the remaining
 * time falls below the end limit, the countdown stops and the result is declared from the player's
 * kills and the best bot score. Changes of leader are read from recorded events.
 */
#include "game/match/DeathMatchController.h"

#include <gtest/gtest.h>

#include "game/match/Countdown.h"
#include "game/match/EventTape.h"
#include "game/match/IdPool.h"
#include "game/match/MatchFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace hf::testing {
namespace {

// The controller under test lives in the loaded scene; the fixture keeps a pointer to it between
// Build and the checks.
class DeathMatchControllerTest : public MatchFixture {
protected:
    // Bots are entered as bot0, bot1 and so on with no kills, and zero bots gives an empty table.
    // The two sprites are separate objects, so comparing them tells which one is shown.
    void Build(float totalTime = 180.0f, int bots = 3) {
        Load([&](Scene& s) {
            Controller(s);
            GameObject& go = s.CreateGameObject("DeathMatch");
            dm = &go.AddComponent<DeathMatchController>();
            dm->gameController = controller;
            dm->totalTime = totalTime;
            dm->timer = &s.CreateGameObject("Timer").AddComponent<Text>();
            dm->playerText = &s.CreateGameObject("PlayerScore").AddComponent<Text>();
            dm->bestText = &s.CreateGameObject("BestScore").AddComponent<Text>();
            dm->timerImage = &s.CreateGameObject("Back").AddComponent<Image>();
            dm->baseSprite = Sprite::Circle();
            dm->bestSprite = Sprite::RoundedRect(4.0f);
            for (int i = 0; i < bots; ++i) dm->AddToList("bot" + std::to_string(i));
        });
    }
    Text& timer() { return *dm->timer; }
    // Steps until the countdown has stopped (or `limit` frames).
    void RunOut(int limit) {
        Step();
        for (int i = 0; i < limit && dm->timerActive(); ++i) Step();
    }

    DeathMatchController* dm = nullptr;
};

TEST_F(DeathMatchControllerTest, TheLabelReadsTwoFiftyNineAfterTheFirstFrameOfAThreeMinuteMatch) {
    Build(180.0f);
    Step();
    // One frame off 180 s leaves just under three minutes, and the label drops the fraction.
    EXPECT_EQ(timer().text, "2:59");
    EXPECT_EQ(timer().color, Color::white);
}

TEST_F(DeathMatchControllerTest, TheLabelTurnsRedWhileItReadsTenAndTheResultComesUnderOneSecond) {
    Build(12.0f);
    // Twelve seconds is just above the red range, so few frames pass before the colour changes.
    // The loop that follows stops at the first time below the red limit, where the label still
    // reads ten.
    Step();
    while (dm->remainedTime() >= kCountdownRedBelow) Step();
    EXPECT_EQ(timer().text, "0:10");
    EXPECT_EQ(timer().color, kCountdownRed);
    // Checks before each step that the match is still running, so the loop proves that the result
    // does not come early.
    while (dm->remainedTime() >= kCountdownEnd) {
        EXPECT_TRUE(controller->active);
        Step();
    }
    EXPECT_LT(dm->remainedTime(), 1.0f);
    // The end may lie at most two frames below one second, which rules out a result declared later
    // than the crossing.
    EXPECT_GT(dm->remainedTime(), 1.0f - 2.0f * static_cast<float>(kFrame));
    EXPECT_FALSE(controller->active) << "declared in the frame the time fell below one second";
    EXPECT_FALSE(dm->timerActive());
    EXPECT_EQ(timer().text, "0:00");
    EXPECT_EQ(timer().color, kCountdownRed) << "the label stays as it was";
}

struct EndCase {
    const char* name;
    int playerKills;
    int botKills;  // all by bot0
    bool win;
};

class DeathMatchEnd : public DeathMatchControllerTest, public ::testing::WithParamInterface<EndCase> {};

// Kills are added before the first frame, then a 5 s match runs to its end. The result comes with
// just under 1 s left, so six seconds of frames are enough. A tie counts as a win, which is why 0
// against 0 also wins.
TEST_P(DeathMatchEnd, ThePlayerWinsWithAtLeastTheBestBotScore) {
    const EndCase& c = GetParam();
    Build(5.0f);
    for (int i = 0; i < c.playerKills; ++i) dm->AddPlayerKill();
    for (int i = 0; i < c.botKills; ++i) dm->AddKill("bot0");
    RunOut(Frames(6.0f));
    EXPECT_EQ(UI::win, c.win);
    EXPECT_EQ(UI::lose, !c.win);
}

INSTANTIATE_TEST_SUITE_P(Scores, DeathMatchEnd,
                         ::testing::Values(EndCase{"Tied", 3, 3, true}, EndCase{"Ahead", 4, 3, true},
                                           EndCase{"Behind", 2, 3, false}, EndCase{"NobodyScored", 0, 0, true}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// With an empty table there is no best bot to compare with, and zero kills must still be enough to
// win.
TEST_F(DeathMatchControllerTest, WithoutBotsThePlayerWinsWhenTheTimeRunsOut) {
    Build(3.0f, 0);
    RunOut(Frames(4.0f));
    EXPECT_TRUE(UI::win);
}

TEST_F(DeathMatchControllerTest, TheLeaderSpriteShowsFromTheStartAndSwitchesOnceABotPassesThePlayer) {
    Build();
    Step();
    EXPECT_EQ(dm->timerImage->sprite, dm->bestSprite) << "0 against 0";
    // No frame runs between the kills and the checks, so texts and sprite must change within the
    // calls themselves. At 1 against 1 the player keeps the leader sprite; at 1 against 2 it is
    // lost.
    dm->AddPlayerKill();
    dm->AddKill("bot1");
    EXPECT_EQ(dm->timerImage->sprite, dm->bestSprite) << "a tie still leads";
    dm->AddKill("bot1");
    EXPECT_EQ(dm->timerImage->sprite, dm->baseSprite);
    EXPECT_EQ(dm->playerText->text, "1");
    EXPECT_EQ(dm->bestText->text, "2");
}

TEST_F(DeathMatchControllerTest, AKillRaisesTheFirstBotOfThatNameAndAnUnknownNameNothing) {
    Build(180.0f, 0);
    dm->AddToList("Ana");
    dm->AddToList("Bo");
    dm->AddToList("Ana");
    dm->AddKill("Ana");
    dm->AddKill("Nobody");
    // The first "Ana" at index 0 takes the kill and the second stays at 0. The player has no
    // kills, so one bot is ahead and the place is 2; bots that tie at 0 do not push the player
    // down.
    EXPECT_EQ(dm->scores, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(dm->bestScore(), 1);
    EXPECT_EQ(dm->PlayerPlace(), 2);
}

TEST_F(DeathMatchControllerTest, TheLogTellsEachChangeAtTheTopOfTheTableAndATieKeepsTheLeader) {
    EventTape tape;
    Build();
    Step();
    // "" is a kill by the player.
    const char* kills[] = {"bot1", "", "", "bot1", "bot1", "bot0", "bot0", "bot0", "bot0", "Nobody"};
    for (const char* k : kills) {
        if (*k) {
            dm->AddKill(k);
        } else {
            dm->AddPlayerKill();
        }
    }
    const auto leaders = tape.Events("leader");
    struct Lead {
        std::string name;
        int score;
        bool player;
    };
    // Traced through the kills: bot1 leads with 1, the player ties and then leads with 2, bot1
    // ties and then leads with 3. Then bot0 climbs through 1, 2 and a tie at 3 before leading with
    // 4. Ties and the unknown name add no event, so ten kills give four.
    const Lead expected[] = {{"bot1", 1, false}, {IdPool::playerName, 2, true}, {"bot1", 3, false}, {"bot0", 4, false}};
    ASSERT_EQ(leaders.size(), std::size(expected));
    for (size_t i = 0; i < leaders.size(); ++i) {
        EXPECT_EQ(leaders[i]["name"], expected[i].name) << i;
        EXPECT_EQ(leaders[i]["score"], expected[i].score) << i;
        EXPECT_EQ(leaders[i]["player"], expected[i].player) << i;
    }
}

// The text is made from a number alone, so no match is needed. Fractions are cut and seconds
// padded: 69.5 becomes 69, which is one minute and "09".
TEST(CountdownText, MinutesAndTwoDigitSeconds) {
    EXPECT_EQ(CountdownText(179.98f), "2:59");
    EXPECT_EQ(CountdownText(70.0f), "1:10");
    EXPECT_EQ(CountdownText(69.5f), "1:09");
    EXPECT_EQ(CountdownText(9.99f), "0:09");
}

}  // namespace
}  // namespace hf::testing
