/*
 * Runs a capture zone with a trigger box and tagged capsules that stand in for bots and the
 * player. Members are counted as they enter and leave, and once a second the zone compares the two
 * sides, gives a point to the larger one and raises the controller's update flag. The results are
 * read from the zone's own counts, from GameController's static scores and from the event log.
 * Several tests switch a collider off and on, as a death and a respawn do, because the zone hears
 * of no leave then and must correct its count at the next check. The last test drives ZoneDisplay
 * by itself, with no zone behind it.
 */
#include "game/match/ConquerManager.h"

#include <gtest/gtest.h>

#include "game/match/EventTape.h"
#include "game/match/MatchFixture.h"
#include "game/match/TeamColors.h"
#include "game/match/ZoneDisplay.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf::testing {
namespace {

class ConquerManagerTest : public MatchFixture {
protected:
    void Build() {
        Load([&](Scene& s) {
            Controller(s).Tdm = true;
            GameObject& go = s.CreateGameObject("Zone");
            // The box is 10 wide and deep and, raised by 1.5, stands on the ground. Members at 1
            // or 2 from the middle are inside, and 30 is well outside.
            go.AddComponent<BoxCollider>(Vector3(10.0f, 3.0f, 10.0f), Vector3(0.0f, 1.5f, 0.0f)).SetIsTrigger(true);
            zone = &go.AddComponent<ConquerManager>();
            zone->controller = controller;
        });
        // Far above any score reached here, so no result ends the match in the middle of a test.
        GameController::objectiveScore = 1000;
    }
    // Into the next second's check.
    void UntilCheck() { Step(Frames(ConquerManager::kInterval)); }
    // The tag decides which side the member counts for. Tag and position are set before the
    // collider is added, so the first overlap already has the right side and place.
    GameObject& Member(const char* tag, float x) {
        GameObject& go = scene().CreateGameObject(tag);
        go.SetTag(tag);
        go.transform().SetPosition({x, 0.0f, 0.0f});
        go.AddComponent<CapsuleCollider>(0.4f, 1.8f, 1, Vector3(0.0f, 0.9f, 0.0f)).SetIsTrigger(true);
        return go;
    }

    ConquerManager* zone = nullptr;
};

TEST_F(ConquerManagerTest, OneBlueBotAndThePlayerAgainstOneRedBotScoreBlueEverySecond) {
    Build();
    Member("Blue", 1.0f);
    Member("Player", -1.0f);
    Member("Red", 2.0f);
    Member("Assistor", 0.0f);  // other tags count for nobody
    // The extra frame makes sure the third check has run. Two against one gives one point per
    // check, so three checks give 3.
    Step(Frames(3.0f) + 1);
    EXPECT_EQ(zone->bluePlayers, 2);
    EXPECT_EQ(zone->redPlayers, 1);
    EXPECT_EQ(GameController::blueScore, 3);
    EXPECT_EQ(GameController::redScore, 0);
    EXPECT_EQ(zone->bluePoints(), 3);
}

TEST_F(ConquerManagerTest, EqualNumbersScoreNobodyButTheControllerStillChecksEachSecond) {
    Build();
    Member("Blue", 1.0f);
    Member("Red", 2.0f);
    // Stops two frames short of the first check. The flag is cleared there, so finding it raised
    // three frames later means the tied check raised it.
    Step(Frames(1.0f) - 2);
    GameController::updateScores = false;
    controller->active = false;  // keep the flag where the zone left it
    Step(3);
    EXPECT_TRUE(GameController::updateScores);
    EXPECT_EQ(GameController::blueScore, 0);
    EXPECT_EQ(GameController::redScore, 0);
}

TEST_F(ConquerManagerTest, AnEliminatedMemberLeavesTheCountAtTheNextCheck) {
    Build();
    Member("Blue", 1.0f);
    GameObject& red1 = Member("Red", 2.0f);
    Member("Red", -2.0f);
    Step(Frames(1.0f) + 1);
    EXPECT_EQ(GameController::redScore, 1);
    // A death switches the hit volume off: no leave is reported.
    red1.GetComponent<Collider>()->SetEnabled(false);
    // The check itself must drop the switched-off body. That makes it one against one, so the red
    // score stays at the 1 it got from two against one.
    Step(Frames(1.0f));
    EXPECT_EQ(zone->redPlayers, 1);
    EXPECT_EQ(GameController::redScore, 1) << "one against one scores nobody";
    red1.GetComponent<Collider>()->SetEnabled(true);  // the respawn brings it back inside
    Step(Frames(1.0f) + 1);
    EXPECT_EQ(zone->redPlayers, 2);
    EXPECT_EQ(GameController::redScore, 2);
}

TEST_F(ConquerManagerTest, WalkingOutIsALeaveAndAnEmptyZoneScoresNobody) {
    Build();
    GameObject& blue = Member("Blue", 1.0f);
    Step(2);
    // Two frames are far less than a second, so entering is counted on contact and does not wait
    // for the check.
    EXPECT_EQ(zone->bluePlayers, 1);
    blue.transform().SetPosition({30.0f, 0.0f, 0.0f});
    // The member left before the first check, so both checks in these two seconds find the zone
    // empty.
    Step(Frames(2.0f));
    EXPECT_EQ(zone->bluePlayers, 0);
    EXPECT_EQ(GameController::blueScore, 0);
}

// A death and a respawn between two checks: the body is switched off inside (no leave) and
// switched on again, inside or away, before the zone has looked.
struct ReturnCase {
    const char* name;
    float backAt;  // where the body comes back
    int insideAfterCheck;
};

class ConquerReturn : public ConquerManagerTest, public ::testing::WithParamInterface<ReturnCase> {};

// Everything up to UntilCheck takes seven frames, well before the first check. Switching the body
// on inside may report a second entry without a leave between, and the count must still not reach
// 2. For the body that comes back at 30, the old entry may linger until the check removes it,
// hence at most 1 before and exactly 0 after.
TEST_P(ConquerReturn, ABodyBackWithinOneSecondIsCountedOnceOrCountedOut) {
    const ReturnCase& c = GetParam();
    Build();
    GameObject& bot = Member("Blue", 1.0f);
    Step(2);
    ASSERT_EQ(zone->bluePlayers, 1);
    Collider& body = *bot.GetComponent<Collider>();
    body.SetEnabled(false);
    bot.transform().SetPosition({c.backAt, 0.0f, 0.0f});
    Step(3);
    body.SetEnabled(true);
    Step(2);
    EXPECT_LE(zone->bluePlayers, 1) << "one body, never two members";
    UntilCheck();
    EXPECT_EQ(zone->bluePlayers, c.insideAfterCheck);
    bot.transform().SetPosition({30.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_EQ(zone->bluePlayers, 0) << "walking out leaves nobody behind";
    // The case that came back inside may already have earned a point, so the later score is
    // compared with this value and not with zero.
    const int blue = GameController::blueScore;
    UntilCheck();
    EXPECT_EQ(GameController::blueScore, blue) << "an empty zone scores nobody";
}

INSTANTIATE_TEST_SUITE_P(Returns, ConquerReturn,
                         ::testing::Values(ReturnCase{"BackInside", 1.0f, 1}, ReturnCase{"BackAway", 30.0f, 0}),
                         [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

TEST_F(ConquerManagerTest, TheLogTellsEachChangeOfHandsAndThePointsOfEachHold) {
    // The tape opens the log before the zone is built, so the first change of hands is recorded
    // too.
    EventTape tape;
    Build();
    GameObject& blue = Member("Blue", 1.0f);
    Step(Frames(2.0f) + 1);  // two blue points
    Member("Red", 2.0f);
    Member("Red", -2.0f);
    Step(Frames(1.0f));  // one red point
    blue.transform().SetPosition({30.0f, 0.0f, 0.0f});
    // Two red members against none still earn a single point: the lead decides who scores, not how
    // much.
    Step(Frames(1.0f));  // a second red point
    const auto control = tape.Events("zone_control");
    // Four checks have run, but control is logged only when the holder changes. The third check,
    // at two red against one blue, closes the blue hold with its 2 points and opens the red one.
    ASSERT_EQ(control.size(), 2u);
    EXPECT_EQ(control[0]["side"], "Blue");
    EXPECT_EQ(control[0]["blue"], 1);
    EXPECT_EQ(control[1]["side"], "Red");
    EXPECT_EQ(control[1]["red"], 2);
    auto points = tape.Events("zone_points");
    ASSERT_EQ(points.size(), 1u) << "the red hold goes on";
    EXPECT_EQ(points[0]["side"], "Blue");
    EXPECT_EQ(points[0]["points"], 2);
    EXPECT_EQ(points[0]["total"], 2);

    controller->active = false;  // the match is decided
    // The first of these checks finds the match over and closes the red hold with its 2 points;
    // the second has no hold left to close.
    Step(Frames(2.5f));  // two more checks
    points = tape.Events("zone_points");
    ASSERT_EQ(points.size(), 2u) << "the end of the match ends the hold, once";
    EXPECT_EQ(points[1]["side"], "Red");
    EXPECT_EQ(points[1]["points"], 2);
    EXPECT_EQ(zone->redPoints(), 2) << "points after the result are not the zone's";
    EXPECT_EQ(GameController::redScore, 2) << "the team scores stay as the result left them";
    EXPECT_EQ(tape.Events("zone_control").size(), 2u);
}

TEST_F(ConquerManagerTest, EqualNumbersInsideHandTheZoneToNobody) {
    EventTape tape;
    Build();
    Member("Blue", 1.0f);
    Step(Frames(1.0f) + 1);
    // One against one takes the zone from Blue without giving it to Red. The blue hold is closed
    // with its points line, and a zone held by nobody opens no hold that could add a second one.
    Member("Red", 2.0f);
    Step(Frames(1.0f));
    const auto control = tape.Events("zone_control");
    ASSERT_EQ(control.size(), 2u);
    EXPECT_EQ(control[1]["side"], "none");
    EXPECT_EQ(zone->holder(), ConquerManager::Side::None);
    EXPECT_EQ(tape.Events("zone_points").size(), 1u);
}

struct DisplayCase {
    int blue, red;
    const char* words;
    int colour;  // 1 blue, -1 red, 0 neutral
};

TEST_F(ConquerManagerTest, TheZoneDisplayShowsWhoHasMoreMembersInsideInWordsAndColour) {
    const DisplayCase cases[] = {{0, 0, ZoneDisplay::kEmpty, 0},
                                 {2, 1, ZoneDisplay::kBlueHolds, 1},
                                 {1, 3, ZoneDisplay::kRedHolds, -1},
                                 {2, 2, ZoneDisplay::kContested, 0}};
    ZoneDisplay* shown = nullptr;
    Load([&](Scene& s) {
        GameObject& go = s.CreateGameObject("ZonePanel");
        shown = &go.AddComponent<ZoneDisplay>();
        shown->background = &go.AddComponent<Image>();
        shown->state = &s.CreateGameObject("State").AddComponent<Text>();
        shown->blueText = &s.CreateGameObject("Blue").AddComponent<Text>();
        shown->redText = &s.CreateGameObject("Red").AddComponent<Text>();
    });
    ZoneDisplay& display = *shown;
    // One display goes through all cases in turn, so each Refresh must replace what the previous
    // one left: the final two against two has to turn a red panel back to neutral.
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.words);
        display.Refresh(c.blue, c.red);
        EXPECT_EQ(display.state->text, c.words);
        EXPECT_EQ(display.blueText->text, std::to_string(c.blue));
        EXPECT_EQ(display.redText->text, std::to_string(c.red));
        const Color back = display.background->color;
        const Color blue = TeamColors::Of(true, TeamRole::Panel);
        const Color red = TeamColors::Of(false, TeamRole::Panel);
        // Each line demands a match exactly when the case calls for that side, so the neutral
        // cases must differ from both team colours. Alpha is not compared.
        EXPECT_EQ(back.b == blue.b && back.r == blue.r, c.colour == 1);
        EXPECT_EQ(back.r == red.r && back.g == red.g, c.colour == -1);
    }
}

}  // namespace
}  // namespace hf::testing
