// The HUD of the team deathmatch as the scene builds it: scoreboard rows, kill feed, banners
// and a layout that stays on screen.
#include "scenes/hud/MatchHud.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/bots/Enemy.h"
#include "game/bots/EnemyManager.h"
#include "game/hud/EliminatedText.h"
#include "game/hud/Scoreboard.h"
#include "game/hud/ScoreboardElement.h"
#include "game/hud/UI.h"
#include "game/match/GameController.h"
#include "game/match/IdPool.h"
#include "game/match/MatchEvents.h"
#include "game/player/Player.h"
#include "game/player/PlayerCharacterController.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/progression/PrefKeys.h"
#include "platform/anim/Animation.h"
#include "platform/device/NameGenerator.h"
#include "platform/device/Screen.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/PhysicsService.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "scenes/GameContent.h"
#include "scenes/match/MatchScene.h"
#include "scenes/Scenes.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {
namespace {

// Loads a real team deathmatch, drives it by stepping frames and scripted input, and reads the HUD
// back from the live scene. The board, ui and manager pointers are null until StartMatch runs, so
// each test calls it before touching them. Input and damage are given between steps and take
// effect in the frame stepped next, which is why a Step stands between an action and the check of
// its result. The scores, the killed-by name and its trigger are static, so they do not belong to
// the scene.
class MatchHudTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // A store past its first launch, so the match keeps the stored name.
        FirstLaunchGuard::WriteDefaultsIfFresh();
        // Stored after the defaults, so this is the name the match reads. The scoreboard tests
        // expect it at the head of the blue names.
        PlayerPrefs::SetString(prefs::name, "Mira");
        engine().AddService<AnimationService>();
        // A static flag outlives the scene: left true by one test, it would start the killed-by
        // banner in the next. It is cleared here and again in TearDown.
        UI::drawRevive = false;
    }
    void TearDown() override {
        UI::drawRevive = false;
        GameSceneFixture::TearDown();
    }

    // Loads the team deathmatch and runs it past the scoreboard's hand-over.
    void StartMatch() {
        engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
        Step(70);
        // Looked up anew on each call, because a load brings a new scene with new objects.
        // Pointers a test took from an earlier match must not be used after a second StartMatch.
        board = scene().FindObjectOfType<Scoreboard>();
        ui = scene().FindObjectOfType<UI>();
        manager = scene().FindObjectOfType<EnemyManager>();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(manager, nullptr);
    }

    // The bots of the running match by side, in spawn order.
    std::vector<std::string> BotNames(bool red) const {
        // Needs the manager found by StartMatch. The order of the enemies list is kept, and the
        // callers compare whole vectors, so a board that lists the right bots in another order
        // fails too.
        std::vector<std::string> names;
        for (const Enemy* e : manager->enemies) {
            if (e->red_team == red) names.push_back(e->id);
        }
        return names;
    }

    Scoreboard* board = nullptr;
    UI* ui = nullptr;
    EnemyManager* manager = nullptr;
};

TEST_F(MatchHudTest, TheScoreboardListsThePlayerFirstThenEveryBotOfItsSide) {
    // Set up before the match loads, so that errors logged during the load also count in the check
    // at the end.
    LogCapture log(false);
    StartMatch();
    EXPECT_TRUE(Scoreboard::active);
    // There are six rows a side but only five names, so one row on each side has no name to show.
    ASSERT_EQ(board->red_elements.size(), 6u);
    ASSERT_EQ(board->blue_elements.size(), 6u);
    EXPECT_EQ(board->red_names, BotNames(true));
    // The player takes one of the five blue places: "Mira" plus four blue bots stand against five
    // red bots.
    std::vector<std::string> blue = {"Mira"};
    for (const std::string& name : BotNames(false)) blue.push_back(name);
    EXPECT_EQ(board->blue_names, blue);
    EXPECT_EQ(board->red_names.size(), 5u);
    EXPECT_EQ(board->blue_names.size(), 5u);

    ScriptedInput::Press(KeyCode::Tab);
    // The key stays down across the step, and the window is shown or hidden through the panel's
    // alpha: 1 while Tab is held, 0 one frame after the release.
    Step();
    EXPECT_EQ(board->panel->alpha, 1.0f);
    EXPECT_EQ(board->blue_elements[0]->username->text, "Mira");
    // Index 4 is the last row with a name, so this shows that the rows are filled to the end of
    // the list and not just at the top.
    EXPECT_EQ(board->red_elements[4]->username->text, board->red_names[4]);
    EXPECT_EQ(board->red_elements[0]->ping->text, "BOT");
    ScriptedInput::Release(KeyCode::Tab);
    Step();
    EXPECT_EQ(board->panel->alpha, 0.0f);
    EXPECT_EQ(ui->username_text->text, "Mira");
    EXPECT_EQ(log.Count("", LogLevel::Error), 0);
}

TEST_F(MatchHudTest, ASecondMatchInTheSameProcessListsOnlyItsOwnBots) {
    StartMatch();
    const std::vector<std::string> first = board->red_names;
    // Replaces board and manager, so everything below reads the second match. Names carried over
    // from the first would make the red list differ from the bots now in play, or push the blue
    // list past five.
    StartMatch();
    EXPECT_EQ(board->red_names, BotNames(true));
    EXPECT_EQ(board->blue_names.size(), 5u);
    EXPECT_EQ(board->blue_names.front(), "Mira");
    // A set drops duplicates: five red and five blue names give ten entries only when no name
    // occurs twice. One bot name used on both sides would give nine.
    std::set<std::string> second(board->red_names.begin(), board->red_names.end());
    second.insert(board->blue_names.begin(), board->blue_names.end());
    EXPECT_EQ(second.size(), 10u) << "no name of the first match is listed again";
}

TEST_F(MatchHudTest, AKillByThePlayerShowsTheFeedEntryAndAStreakTheBanner) {
    StartMatch();
    Step(120);  // past the opening: the bots are in play
    // The three victims are chosen before the first kill and must be alive at that moment. The
    // kills then follow each other closely enough to form one streak.
    Enemy* reds[3] = {};
    int found = 0;
    for (Enemy* e : manager->enemies) {
        if (e->red_team && e->alive && found < 3) reds[found++] = e;
    }
    ASSERT_EQ(found, 3);
    reds[0]->GetDamage(1000, true);
    Step();
    GameObject* entry = ui->spawnedEliminate();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetComponent<EliminatedText>()->text->text, reds[0]->id + MatchHud::kEliminatedSentence);
    // The entry has to hang under the feed's own parent, since that is what places it on the
    // screen.
    EXPECT_EQ(entry->transform().parent(), &ui->eliminateParent->transform());

    reds[1]->GetDamage(1000, true);
    Step();
    EXPECT_EQ(ui->sequel_text->text, "Double Kill");
    EXPECT_TRUE(ui->sequelRenderer->gameObject().activeInHierarchy()) << "the banner plays";
    // The division turns seconds into whole frames. 1.8 seconds lies in the banner's fade-out but
    // still inside the time allowed between the kills of a streak, because the next kill must
    // count as the third. A change to either duration can break this step.
    Step(static_cast<int>(1.8 / kFrame));
    // The same CanvasGroup is read again after the third kill: the banner object is reused, so an
    // alpha left over from the fade would show there.
    auto* fade = ui->sequelRenderer->gameObject().GetComponent<CanvasGroup>();
    EXPECT_LT(fade->alpha, 0.9f) << "fading out";
    reds[2]->GetDamage(1000, true);
    Step();
    EXPECT_EQ(ui->sequel_text->text, "Triple Kill");
    EXPECT_FLOAT_EQ(fade->alpha, 1.0f) << "the next step restarts the banner from its beginning";
    Step(static_cast<int>(2.5 / kFrame));
    EXPECT_FALSE(ui->sequelRenderer->gameObject().activeInHierarchy()) << "and goes away";
}

TEST_F(MatchHudTest, APlayerDeathFadesTheKilledByBannerInAndOut) {
    StartMatch();
    // The label's parent is the banner itself, and it is that object which is switched on and off
    // and carries the fading CanvasGroup.
    GameObject& banner = ui->killedBy_text->transform().parent()->gameObject();
    EXPECT_FALSE(banner.activeInHierarchy());
    // The test sets the two static fields itself instead of having the hero shot. The name is
    // written before the flag, so it is in place when the HUD sees the flag in the next frame.
    UI::killedBy = "Stohos";
    UI::drawRevive = true;
    Step(30);
    EXPECT_TRUE(banner.activeInHierarchy());
    EXPECT_NEAR(banner.GetComponent<CanvasGroup>()->alpha, 1.0f, 1e-4f);
    EXPECT_EQ(ui->killedBy_text->text, "Stohos");
    // The half second is a margin on top of the 30 frames already played, so the banner has run
    // its full time whichever frame it started in.
    Step(static_cast<int>((MatchHud::kReviveTime + 0.5) / kFrame));
    EXPECT_FALSE(banner.activeInHierarchy());
}

// No bot shot the hero, so no bot is named: the banner says what killed it.
TEST_F(MatchHudTest, AFallOffTheMapShowsAFallInTheKilledByBanner) {
    StartMatch();
    Step(120);  // past the opening, the hero has control
    auto* body = scene().FindObjectOfType<PlayerCharacterController>();
    ASSERT_NE(body, nullptr);
    TempFolder folder;
    const std::string log = folder.path() + "/events.jsonl";
    std::string error;
    // Opened just before the fall, so the log holds only events from here on and the first kill in
    // it can be taken as the hero's.
    ASSERT_TRUE(MatchEvents::Open(log, error)) << error;
    // Five units under the kill height, so the hero is already past the limit in the next frame
    // and no long drop has to be simulated.
    body->transform().SetPosition(Vector3(0.0f, body->killHeight - 5.0f, 0.0f));
    Step(30);
    // Closed before the file is read back, so the events are complete on disk and later play
    // writes nothing more to it.
    MatchEvents::Close();
    EXPECT_FALSE(Player::alive);
    EXPECT_TRUE(ui->killedBy_text->transform().parent()->gameObject().activeInHierarchy());
    EXPECT_EQ(ui->killedBy_text->text, ui->noKillerText);
    // Without this check the comparison above would also pass with two empty texts, which would be
    // a banner that says nothing.
    EXPECT_FALSE(ui->noKillerText.empty());
    // The log tells a fall, not a shot by a nameless bot.
    const std::string text = Files::ReadAllText(log).value_or("");
    const size_t kill = text.find("\"event\":\"kill\"");
    ASSERT_NE(kill, std::string::npos) << text;
    // Cuts from the event field to the end of its line, so the fields checked below must come
    // after it and cannot be found in a later event. With the field at 120 and the line break at
    // 200, 80 characters are taken. If no line break follows, the count becomes huge and substr
    // stops at the end of the text.
    const std::string line = text.substr(kill, text.find('\n', kill) - kill);
    EXPECT_NE(line.find("\"weapon\":\"fall\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"killer_side\":\"none\""), std::string::npos) << line;
}

TEST_F(MatchHudTest, OverAPlayedStretchEveryTeamPointIsADeathOnTheOtherSidesRows) {
    StartMatch();
    // Play until the first team point (bounded), then a little more so several can land.
    for (int second = 0; second < 40 && GameController::blueScore + GameController::redScore == 0; ++second) {
        Step(static_cast<int>(1.0 / kFrame));
    }
    Step(static_cast<int>(3.0 / kFrame));
    int redDeaths = 0;
    int blueDeaths = 0;
    // A point for one side is a death on the other, so the sums are compared crosswise. Red deaths
    // of 1, 0, 2, 0 and 0 add up to 3 and need a blue score of 3. Rows and scores are read with no
    // step between them, so no kill can fall in the gap.
    for (int d : board->red_deaths) redDeaths += d;
    for (int d : board->blue_deaths) blueDeaths += d;
    EXPECT_GT(GameController::blueScore + GameController::redScore, 0) << "the sides traded fire";
    EXPECT_EQ(redDeaths, GameController::blueScore);
    EXPECT_EQ(blueDeaths, GameController::redScore);
}

TEST_F(MatchHudTest, TheScoreboardHeldOpenShowsTheLiveCountsOfTheMatch) {
    StartMatch();
    Step(120);  // past the opening
    ScriptedInput::Press(KeyCode::Tab);
    Step();
    ASSERT_EQ(board->panel->alpha, 1.0f);
    Enemy* red = nullptr;
    for (Enemy* e : manager->enemies) {
        // There is no break, so the last living red bot in the list is the one taken.
        if (e->red_team && e->alive) red = e;
    }
    ASSERT_NE(red, nullptr);
    red->GetDamage(1000, true);
    Step(static_cast<int>(5.0 / kFrame));  // held through more play
    // The bots keep fighting during the five seconds, so the player's final counts are not known
    // in advance. The row is therefore compared with the HUD's own counters, and the kills are
    // only required to be at least one.
    EXPECT_EQ(board->blue_elements[0]->k->text, std::to_string(ui->player_kills)) << "the player's row follows its card";
    EXPECT_EQ(board->blue_elements[0]->d->text, std::to_string(ui->player_deaths));
    EXPECT_GE(ui->player_kills, 1);
    // Finds a row by the name it displays, so the check does not depend on where the bot stands in
    // the list. It returns null when no row shows the name.
    const auto rowOf = [&](const std::string& name) -> ScoreboardElement* {
        for (const auto& row : board->red_elements) {
            if (row->username->text == name) return row.Get();
        }
        return nullptr;
    };
    ScoreboardElement* row = rowOf(red->id);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->d->text, "0") << "the bot's death shows while the window stays open";
    // Bounded by both lists because they differ in length: with five names and six rows the loop
    // ends at index 4 and leaves the nameless row alone.
    for (size_t i = 0; i < board->red_names.size() && i < board->red_elements.size(); ++i) {
        EXPECT_EQ(board->red_elements[i]->k->text, std::to_string(board->red_kills[i]));
        EXPECT_EQ(board->red_elements[i]->d->text, std::to_string(board->red_deaths[i]));
    }
    ScriptedInput::Release(KeyCode::Tab);
    Step();
}

// Every visible label of the HUD lies on the screen, at the development window size and at the
// reference size, and the widgets of the top row do not overlap.
class MatchHudLayoutTest : public MatchHudTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MatchHudLayoutTest, EveryLabelIsOnScreenAndTheTopRowDoesNotOverlap) {
    // The resolution belongs to the process and not to the scene, so the old size is kept and put
    // back at the end for the tests that follow.
    const int oldWidth = Screen::width();
    const int oldHeight = Screen::height();
    // Set before the match is loaded, so the HUD is built and laid out at the size under test.
    Screen::SetResolution(GetParam().first, GetParam().second, false);
    StartMatch();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Confirms that the requested width was really taken; otherwise the bounds below would be
    // measured against another screen.
    ASSERT_EQ(w, static_cast<float>(GetParam().first));
    for (Text* text : scene().FindObjectsOfType<Text>(true)) {
        const Rect r = text->rectTransform()->GetScreenRect();
        // Half a pixel of tolerance on each edge absorbs rounding when the canvas is scaled to the
        // screen.
        EXPECT_GE(r.xMin(), -0.5f) << text->name();
        EXPECT_GE(r.yMin(), -0.5f) << text->name();
        EXPECT_LE(r.xMax(), w + 0.5f) << text->name();
        EXPECT_LE(r.yMax(), h + 0.5f) << text->name();
    }
    const Rect card = scene().Find("PlayerCard")->GetComponent<RectTransform>()->GetScreenRect();
    const Rect scores = ui->tdmPanel->GetComponent<RectTransform>()->GetScreenRect();
    const Rect feed = ui->eliminateParent->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_LT(card.xMax(), scores.xMin());
    // The kill feed hangs under the card, clear of the card and the scores.
    EXPECT_FALSE(feed.Overlaps(card));
    EXPECT_FALSE(feed.Overlaps(scores));
    // Screen y grows upwards, so "under the card" means that the top of the feed is lower than the
    // bottom of the card: a feed top of 590 passes against a card bottom of 600.
    EXPECT_LT(feed.yMax(), card.yMin());
    Screen::SetResolution(oldWidth, oldHeight, false);
}

// The banners of the middle of the screen (streak, killed-by, the result) never cover one
// another, whichever of them play at the same time.
TEST_P(MatchHudLayoutTest, TheBannersStackWithoutOverlapping) {
    const int oldWidth = Screen::width();
    const int oldHeight = Screen::height();
    Screen::SetResolution(GetParam().first, GetParam().second, false);
    StartMatch();
    // The places are read straight from the rectangles, so no banner has to play. For the
    // killed-by and result banners the label's parent is measured, because the whole banner is
    // larger in meaning than its text.
    const std::vector<std::pair<const char*, Rect>> banners = {
        {"streak", ui->sequelRenderer->rectTransform()->GetScreenRect()},
        {"killed by", ui->killedBy_text->transform().parent()->GetComponent<RectTransform>()->GetScreenRect()},
        {"result", ui->win_result->transform().parent()->GetComponent<RectTransform>()->GetScreenRect()},
    };
    for (size_t i = 0; i < banners.size(); ++i) {
        // Starting at i + 1 compares each pair once and no banner with itself: 0-1, 0-2 and 1-2.
        for (size_t j = i + 1; j < banners.size(); ++j) {
            EXPECT_FALSE(banners[i].second.Overlaps(banners[j].second)) << banners[i].first << " and " << banners[j].first;
        }
    }
    Screen::SetResolution(oldWidth, oldHeight, false);
}

// The results panel keeps inside the screen with a margin above and below, and its buttons and
// labels inside the panel.
TEST_P(MatchHudLayoutTest, TheResultsPanelFitsTheScreen) {
    const int oldWidth = Screen::width();
    const int oldHeight = Screen::height();
    Screen::SetResolution(GetParam().first, GetParam().second, false);
    StartMatch();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    ASSERT_NE(ui->winFlag, nullptr);
    // The panel is reached as the parent of the win flag, so moving the flag under another object
    // would change what this test measures.
    GameObject* content = &ui->winFlag->transform().parent()->gameObject();
    const Rect panel = content->GetComponent<RectTransform>()->GetScreenRect();
    // The limits scale with the screen. At 1280 x 720 the right edge may reach 640, and the panel
    // must lie between y 36 and y 684.
    EXPECT_GE(panel.xMin(), 0.0f);
    EXPECT_LE(panel.xMax(), w * 0.5f) << "the podium keeps the right half";
    EXPECT_GE(panel.yMin(), h * 0.05f) << "a margin below";
    EXPECT_LE(panel.yMax(), h * 0.95f) << "a margin above";
    for (RectTransform* r : content->GetComponentsInChildren<RectTransform>(true)) {
        const Rect child = r->GetScreenRect();
        EXPECT_GE(child.xMin(), panel.xMin() - 0.5f) << r->name();
        EXPECT_LE(child.xMax(), panel.xMax() + 0.5f) << r->name();
        EXPECT_GE(child.yMin(), panel.yMin() - 0.5f) << r->name();
        EXPECT_LE(child.yMax(), panel.yMax() + 0.5f) << r->name();
    }
    Screen::SetResolution(oldWidth, oldHeight, false);
}

// 16:9 at two sizes, 4:3 and a 19.5:9 phone.
INSTANTIATE_TEST_SUITE_P(Screens, MatchHudLayoutTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{1280, 960},
                                           std::pair{2340, 1080}));

}  // namespace
}  // namespace hf::testing
