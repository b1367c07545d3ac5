// Every mode of the front end on its own map scene, as the game starts it.
#include <gtest/gtest.h>

#include <set>

#include "game/bots/Enemy.h"
#include "game/bots/EnemyManager.h"
#include "game/match/ConquerManager.h"
#include "game/match/DeathMatchController.h"
#include "game/match/GameController.h"
#include "game/match/GameFlowManager.h"
#include "game/match/Train.h"
#include "game/match/ZoneDisplay.h"
#include "game/player/GrassGroup.h"
#include "game/player/Player.h"
#include "game/player/TimedProp.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/core/RunSummary.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "scenes/match/MatchScene.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {
namespace {

// One row of the mode table: the scene to load, the index the run summary must report, the mode
// flags GameController must carry, and how many bots of each kind must be alive.
struct ModeCase {
    const char* scene;
    int index;
    bool tdm, demolition, deathmatch, train;
    int red, blue, grey;  // bots of each kind
};

// The scene setup comes from GameSceneFixture, which is already a gtest Test, so the parameter
// comes in through WithParamInterface; TestWithParam would bring a second Test base.
class ModeScenes : public GameSceneFixture, public ::testing::WithParamInterface<ModeCase> {
protected:
    template <class T>
    T* Find() {
        return scene().FindObjectOfType<T>();
    }
    // Scans the run summary for `key`. An absent key gives the string "missing", so a text
    // comparison fails with that word shown, while reading it as int64_t throws
    // std::bad_variant_access.
    RunSummary::Value Field(const std::string& key) const {
        for (const auto& [k, v] : RunSummary::Fields()) {
            if (k == key) return v;
        }
        return std::string("missing");
    }
};

TEST_P(ModeScenes, TheSceneStartsItsModeWithItsBotsOnItsOwnMap) {
    const ModeCase& c = GetParam();
    // Set up before the load, so errors logged while the scene is being built count too.
    LogCapture log(false);
    engine().scenes().LoadNow(c.scene);
    Step(150);  // past the opening
    EXPECT_EQ(log.Count("", LogLevel::Error), 0);

    auto* controller = Find<GameController>();
    auto* manager = Find<EnemyManager>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(controller->Tdm, c.tdm);
    EXPECT_EQ(controller->demolition, c.demolition);
    EXPECT_EQ(controller->deathmatch, c.deathmatch);
    EXPECT_EQ(controller->train, c.train);
    // Each flag adds 0 or 1, so the tdm row must end at 5 red, 4 blue and 0 grey.
    int red = 0, blue = 0, grey = 0;
    for (const Enemy* e : manager->enemies) {
        red += e->red_team;
        blue += e->blue_team;
        grey += e->grey;
        EXPECT_TRUE(e->alive);
    }
    EXPECT_EQ(red, c.red);
    EXPECT_EQ(blue, c.blue);
    EXPECT_EQ(grey, c.grey);
    EXPECT_EQ(std::get<std::string>(Field("mode")), c.scene);
    EXPECT_EQ(std::get<int64_t>(Field("mode_index")), c.index);
    EXPECT_NE(Find<GrassGroup>(), nullptr) << "every map has grass";
    EXPECT_NE(Find<TimedProp>(), nullptr) << "and pickups";
}

// The zone row carries the same flags and bot counts as tdm, so the mode name and index 5 are what
// tell the two apart. The scene name doubles as the test's suffix, so it must be unique among the
// rows and hold only characters gtest allows in a name.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeScenes,
    ::testing::Values(ModeCase{"tdm", 0, true, false, false, false, 5, 4, 0},
                      ModeCase{"demolition", 1, false, true, false, false, 0, 0, 10},
                      ModeCase{"deathmatch", 2, false, false, true, false, 0, 0, 9},
                      ModeCase{"train", 3, false, false, false, true, 4, 3, 0},
                      ModeCase{"zone", 5, true, false, false, false, 5, 4, 0}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.scene); });

class ModeSceneTest : public GameSceneFixture {
protected:
    // The base class creates the engine, so its setup must run before a service can be added.
    void SetUp() override {
        GameSceneFixture::SetUp();
        engine().AddService<AnimationService>();  // the opening is an animation
    }
};

TEST_F(ModeSceneTest, TheDeathmatchTableHoldsEveryBotAndThePlayerPlaysItsCountdown) {
    engine().scenes().LoadNow(MatchScene::kDeathmatch);
    Step(2);
    auto* dm = scene().FindObjectOfType<DeathMatchController>();
    auto* manager = scene().FindObjectOfType<EnemyManager>();
    auto* player = scene().FindObjectOfType<Player>();
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->names.size(), manager->enemies.size());
    EXPECT_TRUE(player->deathmatch());
    // Depends on the two steps above, about 0.03 s of play; stepping a second or more would move
    // the countdown on.
    EXPECT_EQ(dm->timer->text, "2:59");
    // With the 9 bots of the deathmatch row, that is 9 names in the table but 10 entries here.
    EXPECT_EQ(manager->redEnemies.size(), manager->enemies.size() + 1) << "the player and every bot";
}

TEST_F(ModeSceneTest, ThePayloadSceneHandsItsTrainToThePlayerAndTheBots) {
    engine().scenes().LoadNow(MatchScene::kTrain);
    Step(2);
    auto* train = scene().FindObjectOfType<Train>();
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(scene().FindObjectOfType<Player>()->train, train);
    for (const Enemy* e : scene().FindObjectOfType<EnemyManager>()->enemies) EXPECT_EQ(e->trainManager, train);
    EXPECT_TRUE(train->active);
    EXPECT_FLOAT_EQ(train->transform().forward().z, 1.0f) << "the track runs toward world +z";
}

TEST_F(ModeSceneTest, TheHeroDyingBesideThePayloadLeavesItsCountAtOnce) {
    engine().scenes().LoadNow(MatchScene::kTrain);
    Step(150);  // past the opening
    auto* train = scene().FindObjectOfType<Train>();
    auto* player = scene().FindObjectOfType<Player>();
    ASSERT_NE(train, nullptr);
    player->core->transform().SetPosition(train->transform().position() + Vector3(1.5f, 0.0f, 0.0f));
    Step(3);
    ASSERT_TRUE(train->playerIn());
    // The count is static and may include bots, so the test keeps its value and checks the
    // difference, not a fixed number.
    const int blue = Train::blue;
    player->Dead();
    // No frame runs between Dead() and these checks, so the count must drop inside the call
    // itself; the steps after them check that the hero is not taken in again.
    EXPECT_EQ(Train::blue, blue - 1) << "no leave comes from a body switched off";
    EXPECT_FALSE(train->playerIn());
    Step(3);
    EXPECT_FALSE(train->playerIn());
}

TEST_F(ModeSceneTest, TheZonePanelShowsWhoStandsInTheZone) {
    engine().scenes().LoadNow(MatchScene::kZone);
    Step(150);
    auto* zone = scene().FindObjectOfType<ConquerManager>();
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(zone->display, nullptr);
    ASSERT_TRUE(zone->display->gameObject().activeInHierarchy());
    auto* player = scene().FindObjectOfType<Player>();
    const Vector3 middle = zone->transform().position();
    player->core->transform().SetPosition({middle.x + 1.0f, 0.0f, middle.z + 1.0f});
    Step(3);
    // Bots may stand in the zone as well, so the panel is compared with the manager's own count
    // and the next check asks for at least one.
    EXPECT_EQ(zone->display->blueText->text, std::to_string(zone->bluePlayers));
    EXPECT_GE(zone->bluePlayers, 1) << "the hero stands in it";
}

TEST_F(ModeSceneTest, TheOpeningFliesTheCameraDownThenHandsTheHudToPlay) {
    engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
    Step(2);
    auto* flow = scene().FindObjectOfType<GameFlowManager>();
    auto* player = scene().FindObjectOfType<Player>();
    ASSERT_NE(flow, nullptr);
    // These are checked as handles that can turn false: camAnimator must hold here and be empty
    // once the opening has ended.
    ASSERT_TRUE(flow->camAnimator);
    ASSERT_TRUE(flow->finalCanvas);
    ASSERT_TRUE(flow->hud);
    EXPECT_GT(player->cam->transform().localPosition().y, 5.0f) << "the camera starts above the arena";
    EXPECT_FLOAT_EQ(flow->finalCanvas->alpha, 1.0f) << "the title card shows";
    Step(150);
    EXPECT_TRUE(flow->started());
    EXPECT_FALSE(flow->camAnimator) << "the opening move is removed for good";
    EXPECT_EQ(player->cam->GetComponent<Animator>(), nullptr);
    EXPECT_LT(player->cam->transform().localPosition().y, 2.0f) << "the camera is at the hero's eyes";
    EXPECT_FLOAT_EQ(flow->finalCanvas->alpha, 0.0f);
    EXPECT_TRUE(flow->hud->GetBool("start"));
}

}  // namespace
}  // namespace hf::testing
