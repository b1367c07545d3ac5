#include "game/match/ConquerManager.h"

#include <gtest/gtest.h>

#include "game/match/MatchFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"

namespace hf::testing {
namespace {

class ConquerManagerTest : public MatchFixture {
protected:
    void Build() {
        Load([&](Scene& s) {
            Controller(s).Tdm = true;
            GameObject& go = s.CreateGameObject("Zone");
            go.AddComponent<BoxCollider>(Vector3(10.0f, 3.0f, 10.0f), Vector3(0.0f, 1.5f, 0.0f)).SetIsTrigger(true);
            zone = &go.AddComponent<ConquerManager>();
        });
        GameController::objectiveScore = 1000;
    }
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
    EXPECT_EQ(zone->bluePlayers, 1);
    blue.transform().SetPosition({30.0f, 0.0f, 0.0f});
    Step(Frames(2.0f));
    EXPECT_EQ(zone->bluePlayers, 0);
    EXPECT_EQ(GameController::blueScore, 0);
}

}  // namespace
}  // namespace hf::testing
