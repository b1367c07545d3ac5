/*
 * Tests how the end of a match presents its figures: the podium with the played hero, its camera,
 * and the summary player with its bots. Lists of plain objects stand in for the models, and a
 * figure is chosen by showing the object at one index and hiding the others. ShowHero passes
 * control on to the screen animator and the camera, and UpdateAnimator passes the player's result
 * on to the bots. The stored hero has to be written before the scene loads, because the summary
 * player reads it when it starts.
 */
#include "game/hud/Podium.h"

#include <gtest/gtest.h>

#include "game/hud/BotSummary.h"
#include "game/hud/PodiumCam.h"
#include "game/hud/SummaryPlayer.h"
#include "game/progression/PrefKeys.h"
#include "platform/anim/Animation.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// The smallest controller with a "win" flag, enough to see whether a figure was given its pose.
std::shared_ptr<const AnimatorController> WinPose() {
    return AnimatorController::Builder().Bool("win").State("stand", 1.0f).Loop().Build();
}

class PodiumTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::UseMemoryStore();
    }
    // The engine goes down before the store closes, so objects destroyed with the scene still find
    // the store open.
    void TearDown() override {
        EngineFixture::TearDown();
        PlayerPrefs::Close();
    }

    // Creates numbered objects whose place in the list is their hero index. They start active, so
    // a test that finds one hidden knows that the component hid it.
    std::vector<Ref<GameObject>> Models(Scene& s, const char* prefix, int count) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < count; ++i) out.push_back(&s.CreateGameObject(prefix + std::to_string(i)));
        return out;
    }
};

TEST_F(PodiumTest, ShowHeroShowsOnlyThePlayedHeroAndStartsTheScreenAndTheCamera) {
    Podium* podium = nullptr;
    Load([&](Scene& s) {
        podium = &s.CreateGameObject("Podium").AddComponent<Podium>();
        podium->heroes = Models(s, "Hero", 4);
        podium->heroes[2]->AddComponent<Animator>(WinPose());
        // The idle state loops with no way out of its own, so the screen reaches "start" only if
        // ShowHero asks for it.
        auto start = AnimatorController::Builder().State("idle", 1.0f).Loop().State("start", 1.0f).State("close", 1.0f).Build();
        podium->ui_anim = &s.CreateGameObject("Screen").AddComponent<Animator>(start);
        podium->cam = &s.CreateGameObject("Cam").AddComponent<PodiumCam>();
    });
    Step();
    podium->ShowHero(2);
    // Gives the screen's animator a frame to enter the requested state, which lasts a second and
    // so is still running when checked.
    Step();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(podium->heroes[i]->activeSelf(), i == 2) << "hero " << i;
    EXPECT_EQ(podium->index, 2);
    EXPECT_EQ(podium->shownHero(), podium->heroes[2].Get());
    EXPECT_EQ(podium->hero_anim.Get(), podium->heroes[2]->GetComponent<Animator>());
    EXPECT_TRUE(podium->ui_anim->IsInState("start"));
    EXPECT_TRUE(podium->cam->move);
}

// The podium here has neither a screen animator nor a camera, so this also covers ShowHero without
// them. Index 7 with two models falls back to model 0, and the error names the index asked for.
TEST_F(PodiumTest, AHeroIndexWithoutAModelShowsTheFirstModelAndSaysSo) {
    Podium* podium = nullptr;
    Load([&](Scene& s) {
        podium = &s.CreateGameObject("Podium").AddComponent<Podium>();
        podium->heroes = Models(s, "Hero", 2);
    });
    LogCapture log;
    podium->ShowHero(7);
    EXPECT_TRUE(podium->heroes[0]->activeSelf());
    EXPECT_FALSE(podium->heroes[1]->activeSelf());
    EXPECT_EQ(log.Count("no model for hero 7", LogLevel::Error), 1);
}

TEST_F(PodiumTest, ThePodiumCameraEasesTowardItsTargetOnlyWhileMovingAndNeverPassesIt) {
    PodiumCam* cam = nullptr;
    Load([&](Scene& s) {
        cam = &s.CreateGameObject("Cam").AddComponent<PodiumCam>();
        cam->targetPos = {0.0f, 0.0f, 10.0f};
        cam->speed = 6.0f;  // a tenth of the way each 1/60 s frame
    });
    Step(5);
    EXPECT_EQ(cam->transform().localPosition().z, 0.0f) << "still until StartMove";
    cam->StartMove();
    Step();
    EXPECT_NEAR(cam->transform().localPosition().z, 1.0f, 1e-4f);
    Step();
    // Nine units were left after the first frame, and a tenth of them brings the camera from 1.0
    // to 1.9. A constant speed would have given 2.0.
    EXPECT_NEAR(cam->transform().localPosition().z, 1.9f, 1e-4f);
    cam->speed = 600.0f;  // the fraction clamps to 1: it lands exactly
    Step();
    EXPECT_FLOAT_EQ(cam->transform().localPosition().z, 10.0f);
}

TEST_F(PodiumTest, TheSummaryPlayerWearsTheStoredHeroAndPosesItsBotsWithItsResult) {
    PlayerPrefs::SetInt(prefs::hero, 1);
    SummaryPlayer* player = nullptr;
    BotSummary* bot = nullptr;
    Load([&](Scene& s) {
        player = &s.CreateGameObject("Player").AddComponent<SummaryPlayer>();
        player->heads = Models(s, "Head", 3);
        player->bodies = Models(s, "Body", 3);
        player->anim = &player->gameObject().AddComponent<Animator>(WinPose());
        bot = &s.CreateGameObject("Bot").AddComponent<BotSummary>();
        bot->anim = &bot->gameObject().AddComponent<Animator>(WinPose());
        bot->heads = Models(s, "BotHead", 3);
        bot->bodies = Models(s, "BotBody", 3);
        // The list is the player's link to its bots, and the result reaches them through it.
        player->bots.push_back(bot);
    });
    Step();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(player->heads[i]->activeSelf(), i == 1);
        EXPECT_EQ(player->bodies[i]->activeSelf(), i == 1);
    }
    EXPECT_EQ(player->current_index, 1);

    player->win = true;
    // The test never sets the result on the bot, so both its flag and its pose must come from this
    // call.
    player->UpdateAnimator();
    EXPECT_TRUE(player->anim->GetBool("win"));
    EXPECT_TRUE(bot->win);
    EXPECT_TRUE(bot->anim->GetBool("win"));

    bot->SetSkin(2);
    EXPECT_TRUE(bot->heads[2]->activeSelf());
    EXPECT_FALSE(bot->heads[0]->activeSelf());
    // The flag blocks the skin change below, so head 2 from the previous call stays visible
    // although skin 0 is asked for.
    bot->active = false;
    bot->SetSkin(0);
    EXPECT_TRUE(bot->heads[2]->activeSelf()) << "an inactive figure keeps its skin";
}

}  // namespace
}  // namespace hf::testing
