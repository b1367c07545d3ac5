/*
 * Runs the payload and its countdown panel in a small scene and checks how the payload moves, who
 * wins and what reaches the event tape. Build makes the scene, then a test either writes the
 * static head counts, puts tagged bodies in the payload's volume, or moves the payload directly.
 * Direction and track-end decisions are taken at periodic checks, so a change shows only after
 * UntilCheck or enough frames for a check to pass. The countdown in the panel can end the match as
 * well, and the first result stands. Distances are signed: a positive dif is behind the start and
 * favours Red, a negative one is ahead and favours Blue.
 */
#include "game/match/Train.h"

#include <gtest/gtest.h>

#include "game/match/Countdown.h"
#include "game/match/EventTape.h"
#include "game/match/MatchFixture.h"
#include "game/match/TrainPanel.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace hf::testing {
namespace {

// The knobs a test turns with designated initializers; fields left out keep these defaults. With
// 240 seconds on the clock, the countdown does not interfere unless a test shortens it.
struct TrainSetup {
    float checkTime = 1.0f;
    float totalTime = 240.0f;
    float roadLength = 50.0f;
    bool withTrain = true;
};

class TrainTest : public MatchFixture {
protected:
    void Build(const TrainSetup& setup = {}) {
        Load([&](Scene& s) {
            Controller(s);
            GameObject& hud = s.CreateGameObject("TrainPanel");
            panel = &hud.AddComponent<TrainPanel>();
            panel->gameController = controller;
            panel->totalTime = setup.totalTime;
            panel->redSlider = &s.CreateGameObject("Red").AddComponent<Slider>();
            panel->blueSlider = &s.CreateGameObject("Blue").AddComponent<Slider>();
            panel->timer = &s.CreateGameObject("Timer").AddComponent<Text>();
            // The panel is complete at this point, so a scene without a payload still runs its
            // countdown. The train pointer then stays null.
            if (!setup.withTrain) return;
            GameObject& payload = s.CreateGameObject("Train");
            payload.transform().SetPosition({0.0f, 0.0f, 10.0f});
            // The volume is 12 long and centred on the payload, so with the payload at z = 10 it
            // covers z = 4 to 16. The tests choose their member positions from these bounds.
            // Raising the centre by half the height puts its bottom at y = 0.
            payload.AddComponent<BoxCollider>(Vector3(10.0f, 3.0f, 12.0f), Vector3(0.0f, 1.5f, 0.0f)).SetIsTrigger(true);
            train = &payload.AddComponent<Train>();
            train->panel = panel;
            train->checkTime = setup.checkTime;
            // One head of majority is worth 1.0 and the bound is 1.5, so a lead of two already
            // hits the bound. With moveSpeed at 1, direction reads directly as units per second.
            train->speed = 1.0f;
            train->maxSpeed = 1.5f;
            train->moveSpeed = 1.0f;
            train->roadLength = setup.roadLength;
            train->trainTransform = &payload.transform();
        });
        Step();  // the payload has started
    }
    // A participant's volume standing at `z` on the track, tagged `tag`.
    GameObject& Member(const char* tag, float z) {
        GameObject& go = scene().CreateGameObject(tag);
        go.SetTag(tag);
        go.transform().SetPosition({0.0f, 0.0f, z});
        // The centre is at half the 1.8 height, so the body stands on the ground. The 0.4 radius
        // matters at the edge of the volume: contact comes before the body's own z is reached.
        go.AddComponent<CapsuleCollider>(0.4f, 1.8f, 1, Vector3(0.0f, 0.9f, 0.0f)).SetIsTrigger(true);
        return go;
    }
    // Puts the payload `dif` units behind its start (negative: ahead).
    void PlaceBehind(float dif) {
        const Vector3 p = train->transform().position();
        // Only z changes. With the start at z = 10, a dif of 12.7 gives z = -2.7, and a dif of
        // -49.9 gives z = 59.9.
        train->transform().SetPosition({p.x, p.y, train->startPos - dif});
    }
    // Past the payload's next check.
    void UntilCheck() { Step(Frames(train->checkTime) + 1); }

    // Both are filled by Build. PlaceBehind and UntilCheck dereference train, so they need a scene
    // built with the payload.
    TrainPanel* panel = nullptr;
    Train* train = nullptr;
};

// The expected direction is the head-count difference times the speed, held within the bound: 3
// against 1 gives 2.0, cut to 1.5, and 0 against 1 gives -1.0.
struct SpeedCase {
    int blue, red;
    float direction;
};

class TrainSpeed : public TrainTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(TrainSpeed, TheSpeedFollowsTheMajorityWithinItsBound) {
    const SpeedCase& c = GetParam();
    Build();
    Step();
    // The counts are static and nobody stands in the volume, so values written here last until the
    // check reads them.
    Train::blue = c.blue;
    Train::red = c.red;
    UntilCheck();
    EXPECT_FLOAT_EQ(train->direction(), c.direction);
    // Measured from here and not from the start, because the payload may already have moved in the
    // frames after the check.
    const float z = train->transform().position().z;
    Step(60);
    EXPECT_NEAR(train->transform().position().z - z, c.direction * 1.0f, 0.05f) << "about one second of movement";
}

INSTANTIATE_TEST_SUITE_P(Counts, TrainSpeed,
                         ::testing::Values(SpeedCase{2, 2, 0.0f}, SpeedCase{3, 1, 1.5f}, SpeedCase{1, 0, 1.0f},
                                           SpeedCase{0, 2, -1.5f}, SpeedCase{0, 1, -1.0f}));

TEST_F(TrainTest, TheVolumeCountsEachSideAndADeathInsideLeavesTheCountAtOnce) {
    Build();
    // Positions 9, 10 and 11 lie inside the volume, which ends at z = 16. The player counts as
    // blue, so hero and blueBot make two.
    GameObject& hero = Member("Player", 10.0f);
    GameObject& blueBot = Member("Blue", 11.0f);
    GameObject& redBot = Member("Red", 9.0f);
    Member("Blue", 40.0f);  // far from the payload
    Step(2);
    EXPECT_EQ(Train::blue, 2);
    EXPECT_EQ(Train::red, 1);
    EXPECT_TRUE(train->playerIn());

    // A death switches the body off, which reports no leave: the dead are counted out.
    hero.SetActive(false);
    train->CheckPlayer();
    EXPECT_EQ(Train::blue, 1);
    EXPECT_FALSE(train->playerIn());
    // For a bot the collider is switched off and CheckEnemy is told directly, where the player's
    // case went through CheckPlayer.
    redBot.GetComponent<Collider>()->SetEnabled(false);
    train->CheckEnemy(redBot, true);
    EXPECT_EQ(Train::red, 0);
    // Both checks are repeated on members already counted out. A second subtraction would take
    // blue from 1 to 0 and red below zero.
    train->CheckEnemy(redBot, true);
    train->CheckPlayer();
    Step(2);
    EXPECT_EQ(Train::blue, 1) << "counted out once, and no leave follows";
    EXPECT_EQ(Train::red, 0);

    blueBot.transform().SetPosition({0.0f, 0.0f, 40.0f});
    Step(2);
    EXPECT_EQ(Train::blue, 0) << "walking out is a leave";
}

TEST_F(TrainTest, TheVolumeRollsWithThePayloadAndCountsWhoItReaches) {
    Build();
    Member("Red", 19.0f);  // ahead of the volume, which ends at z = 16
    Step(2);
    ASSERT_EQ(Train::red, 0);
    Train::blue = 1;  // a blue member the test does not place pushes it forward
    // The payload waits up to a second for its first check, then moves 1 unit per second. The red
    // body's near side is at 18.6 and the volume's front at 16, so contact comes after about 2.6
    // units. Six seconds leave room for that and for the check that stops it.
    Step(Frames(6.0f));
    EXPECT_GT(train->transform().position().z, 12.0f);
    EXPECT_EQ(Train::red, 1) << "the moving volume reached the red bot";
    EXPECT_FLOAT_EQ(train->direction(), 0.0f) << "one against one stops it at the next check";
}

TEST_F(TrainTest, TheCountdownBeforeTheFirstCheckIsARedWin) {
    // The check time is far longer than the countdown, so the clock runs out with no check made.
    // Compare the next test, where the payload has not moved either but checks have run, and Blue
    // wins.
    Build({.checkTime = 100.0f, .totalTime = 3.0f});
    Step(Frames(3.0f));
    EXPECT_TRUE(UI::lose);
    EXPECT_FALSE(train->active);
}

TEST_F(TrainTest, TheCountdownWithThePayloadExactlyAtItsStartAfterACheckIsABlueWin) {
    Build({.checkTime = 0.5f, .totalTime = 3.0f});
    Step(Frames(3.0f));
    EXPECT_FLOAT_EQ(train->dif(), 0.0f);
    EXPECT_TRUE(UI::win);
}

TEST_F(TrainTest, ACountdownEndTwelvePointSevenBehindIsARedWinReadingTwelveMetres) {
    Build({.checkTime = 0.5f, .totalTime = 3.0f});
    Step();
    // The counts are level, so the payload stays where it is put until the clock runs out. The
    // label drops the fraction: 12.7 reads as 12m, not 13m.
    PlaceBehind(12.7f);
    Step(Frames(3.0f));
    EXPECT_TRUE(UI::lose);
    EXPECT_EQ(panel->timer->text, "12m");
    EXPECT_EQ(panel->timer->color, Color::white);
}

// One payload position and the outcome expected at the next check. On a road of 50 the end is
// recognised slightly early: 49.7 plays on, while 49.9 ends the match on either side.
struct EndCase {
    const char* name;
    float dif;
    bool ends, blueWins;
    const char* label;  // null: the countdown text stays
};

class TrainEnd : public TrainTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TrainEnd, TheMatchEndsAtTheFirstCheckPastTheEndOfTheRoad) {
    const EndCase& c = GetParam();
    Build({.checkTime = 0.5f, .roadLength = 50.0f});
    Step();
    PlaceBehind(c.dif);
    UntilCheck();
    const std::string countdown = panel->timer->text;
    EXPECT_EQ(!controller->active, c.ends);
    // Both flags are compared in every case, so a match that plays on must leave both false, and a
    // finished one must set exactly one.
    EXPECT_EQ(UI::win, c.ends && c.blueWins);
    EXPECT_EQ(UI::lose, c.ends && !c.blueWins);
    if (c.ends) {
        EXPECT_EQ(panel->timer->text, c.label ? std::string(c.label) : countdown);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TrainEnd,
    ::testing::Values(EndCase{"RedShortOfTheEnd", 49.7f, false, false, nullptr},
                      EndCase{"BlueShortOfTheEnd", -49.7f, false, false, nullptr},
                      EndCase{"RedPastTheEnd", 49.9f, true, false, "49m"},
                      EndCase{"BluePastTheEnd", -49.9f, true, true, "49m"},
                      EndCase{"RedOverrunKeepsTheCountdown", 50.3f, true, false, nullptr}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(TrainTest, TheLogTellsWhenThePayloadStartsStopsAndTurnsAtChecksOnly) {
    EventTape tape;
    Build({.checkTime = 0.5f});
    struct Phase {
        int blue, red;
        const char* event;  // null: nothing to tell
    };
    // An event marks a change in the sign of the direction, not in its size. Going from 1:0 to 3:1
    // raises the speed from 1.0 to 1.5 and tells nothing; 0:2 flips the sign; 1:1 stops it, and a
    // second 1:1 is silent. Leaving a standstill is a start even when it goes backward.
    const Phase phases[] = {{1, 0, "train_start"}, {3, 1, nullptr}, {0, 2, "train_reverse"},
                            {1, 1, "train_stop"},  {1, 1, nullptr}, {0, 1, "train_start"}};
    const std::vector<std::string> moves = {"train_start", "train_stop", "train_reverse"};
    size_t told = 0;
    float stoppedAt = 0.0f;
    for (const Phase& p : phases) {
        SCOPED_TRACE(std::to_string(p.blue) + " against " + std::to_string(p.red));
        Train::blue = p.blue;
        Train::red = p.red;
        UntilCheck();
        const auto types = tape.Types(moves);
        // Comparing the total with the number told so far catches a surplus event as well as a
        // missing one.
        ASSERT_EQ(types.size(), told + (p.event ? 1 : 0));
        if (p.event) EXPECT_EQ(types.back(), p.event);
        if (p.event && std::string(p.event) == "train_stop") stoppedAt = train->position();
        told = types.size();
    }
    const auto starts = tape.Events("train_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0]["direction"], "forward");
    EXPECT_EQ(starts[0]["blue"], 1);
    EXPECT_EQ(starts[1]["direction"], "back");
    EXPECT_DOUBLE_EQ(tape.Events("train_reverse")[0]["speed"].get<double>(), 1.5);
    EXPECT_NEAR(tape.Events("train_stop")[0]["position"].get<double>(), stoppedAt, 1e-3);
}

TEST_F(TrainTest, EachTenUnitsFromTheStartIsAMarkEitherWayAndTheEndTellsWhereAndHow) {
    EventTape tape;
    Build({.checkTime = 0.5f, .totalTime = 30.0f});
    struct Move {
        float to;  // position after the move, ahead of the start
        std::vector<int> marks;
    };
    // Each move begins where the last one ended. Going 9 to 21 passes 10 and 20 in one check, told
    // in the order met. Landing exactly on 20 from 21 counts, and leaving it for 19.5 does not
    // tell it again. From 19.5 to -12 the marks are 10 and -10; the start itself is no mark.
    const Move moves[] = {{9.0f, {}},         {21.0f, {10, 20}},    {20.0f, {20}},
                          {19.5f, {}},        {-12.0f, {10, -10}},  {-3.0f, {-10}}};
    size_t told = 0;
    for (const Move& m : moves) {
        SCOPED_TRACE(m.to);
        PlaceBehind(-m.to);
        UntilCheck();
        const auto marks = tape.Events("train_mark");
        ASSERT_EQ(marks.size(), told + m.marks.size());
        for (size_t i = 0; i < m.marks.size(); ++i) EXPECT_EQ(marks[told + i]["mark"], m.marks[i]);
        told = marks.size();
    }
    const auto marks = tape.Events("train_mark");
    // Index 1 is the 20 passed on the way out, index 2 the same mark met on the way back.
    EXPECT_EQ(marks[1]["direction"], "forward");
    EXPECT_EQ(marks[2]["direction"], "back");

    // The last move left the payload 3 units behind its start, so the countdown gives the match to
    // Red at position -3.
    Step(Frames(30.0f));
    const auto ends = tape.Events("train_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["winner"], "Red");
    EXPECT_EQ(ends[0]["by"], "countdown");
    EXPECT_NEAR(ends[0]["position"].get<double>(), -3.0, 1e-3);
    EXPECT_EQ(tape.Types({"train_end", "result"}), (std::vector<std::string>{"train_end", "result"}));
}

TEST_F(TrainTest, AnEndOfTheTrackIsToldOnceAsTheTrackEnd) {
    EventTape tape;
    Build({.checkTime = 0.5f, .totalTime = 3.0f});
    Step();
    PlaceBehind(-49.9f);
    UntilCheck();
    // Longer than the whole countdown, so a clock still running would have had time to report a
    // second end.
    Step(Frames(3.0f));
    const auto ends = tape.Events("train_end");
    ASSERT_EQ(ends.size(), 1u) << "the countdown end after it tells nothing";
    EXPECT_EQ(ends[0]["winner"], "Blue");
    EXPECT_EQ(ends[0]["by"], "track_end");
}

TEST_F(TrainTest, OnlyTheFirstResultCountsAndTheCountdownStopsWithIt) {
    Build({.checkTime = 0.5f, .totalTime = 3.0f});
    Step();
    PlaceBehind(-49.9f);
    UntilCheck();
    ASSERT_TRUE(UI::win);
    EXPECT_FALSE(panel->timerActive());
    // On its own this position would be a Red win. Neither a later check nor the clock may replace
    // the result already declared.
    PlaceBehind(49.9f);
    Step(Frames(3.0f));
    EXPECT_TRUE(UI::win);
    EXPECT_FALSE(UI::lose);
}

TEST_F(TrainTest, ACountdownEndWithoutAPayloadLogsAndDeclaresNothing) {
    LogCapture log;
    Build({.totalTime = 2.0f, .withTrain = false});
    Step(Frames(2.0f));
    EXPECT_TRUE(log.Contains("train is null", LogLevel::Error));
    EXPECT_TRUE(controller->active);
}

TEST_F(TrainTest, TheLeadingSidesSliderEasesTowardTheProgressAndTheOtherDropsToZero) {
    Build({.checkTime = 100.0f});  // no check of its own in between
    // The red slider gets a value first, so that the drop to zero can be seen when Blue takes the
    // lead.
    panel->redSlider->SetValueWithoutNotify(3.0f);
    panel->UpdatePos(-8.0f);
    EXPECT_TRUE(panel->blueLeads());
    EXPECT_FLOAT_EQ(panel->redSlider->value(), 0.0f);
    EXPECT_FLOAT_EQ(panel->redSlider->maxValue(), 50.0f);
    // The leading slider approaches its target over frames, so it needs time and a tolerance,
    // while the trailing one is compared right after the call.
    Step(Frames(3.0f));
    EXPECT_NEAR(panel->blueSlider->value(), 8.0f, 0.1f);
    panel->UpdatePos(2.0f);
    EXPECT_FALSE(panel->blueLeads());
    EXPECT_FLOAT_EQ(panel->blueSlider->value(), 0.0f);
    EXPECT_EQ(panel->activeSlider(), panel->redSlider.Get());
}

}  // namespace
}  // namespace hf::testing
