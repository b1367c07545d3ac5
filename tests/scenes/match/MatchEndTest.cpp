// The end of a match in the shipped match scenes: freeze, banner, the wait, the results screen,
// the rewards and the podium, and the buttons that leave the scene.
#include <gtest/gtest.h>

#include "game/bots/BotBehaviour.h"
#include "game/bots/Enemy.h"
#include "game/bots/EnemyManager.h"
#include "game/hud/Podium.h"
#include "game/hud/UI.h"
#include "game/match/GameController.h"
#include "game/player/AutoShoot.h"
#include "game/player/Player.h"
#include "game/player/PlayerHeroManager.h"
#include "game/progression/Currency.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/Roster.h"
#include "game/progression/RewardsManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/RunSummary.h"
#include "platform/device/NameGenerator.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/PhysicsService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "scenes/GameContent.h"
#include "scenes/match/MatchScene.h"
#include "scenes/hud/ResultsScreen.h"
#include "scenes/Scenes.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {
namespace {

// Plays match scenes to a win or a loss and checks what follows: the stop of play, the wait, the
// results screen, the stored rewards and the scene each button loads. StartMatch prepares the
// store, loads the scene and fills the four pointers the tests work on. A result then comes either
// from the scores, through DeclareTdmWin, or from a direct call on the player, the controller or
// the HUD. This constant turns the end delay into frames at 60 a second, and the tests stop a few
// frames short of it and then step across it.
constexpr int kEndFrames = static_cast<int>(ResultsScreen::kEndDelay * 60.0f);

class MatchEndTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Only the mode is changed here; the other settings of this scene keep their defaults.
        engine().scenes().Register("demolition", [](Scene& s) {
            MatchSceneSettings settings;
            settings.mode = MatchMode::Demolition;
            MatchScene::Build(s, settings);
        });
    }

    // Loads a match scene on a store with the first-launch values and `hero` picked, and plays
    // past the opening.
    void StartMatch(const char* sceneName, int hero = 0, int openingFrames = 3 * 60) {
        // Defaults go in before the hero, so the pick is the last word, and both are in the store
        // before the scene loads.
        FirstLaunchGuard::WriteDefaultsIfFresh();
        PlayerPrefs::SetInt(prefs::hero, hero);
        Roster::GrantHero(hero);
        engine().scenes().LoadNow(sceneName);
        ui = scene().FindObjectOfType<UI>();
        player = scene().FindObjectOfType<Player>();
        manager = scene().FindObjectOfType<EnemyManager>();
        controller = scene().FindObjectOfType<GameController>();
        ASSERT_TRUE(ui && player && manager && controller);
        Step(openingFrames);
    }
    // Puts the blue score on the target and raises the flag that goes with it. The win is expected
    // from the frame that follows, so the step belongs to the declaration.
    void DeclareTdmWin() {
        GameController::blueScore = controller->winScore;
        GameController::updateScores = true;
        Step();
    }
    // Looks a whole-number field up by its key. A missing key records a failure and returns -1, so
    // the message names the key; a field that holds another type makes std::get throw.
    int64_t SummaryInt(const std::string& key) const {
        for (const auto& [k, v] : RunSummary::Fields()) {
            if (k == key) return std::get<int64_t>(v);
        }
        ADD_FAILURE() << "no summary field " << key;
        return -1;
    }

    UI* ui = nullptr;
    Player* player = nullptr;
    EnemyManager* manager = nullptr;
    GameController* controller = nullptr;
};

struct Count {
    int kills;
    int deaths;
    const char* killsText;
    const char* deathsText;
};

TEST_F(MatchEndTest, AWonTeamDeathmatchFreezesPlayThenShowsTheCountsTheRewardsAndThePlayedHero) {
    for (const Count& c : {Count{3, 1, "Kills: 3", "Deaths: 1"}, Count{0, 0, "Kills: 0", "Deaths: 0"}}) {
        SCOPED_TRACE(c.killsText);
        // Each pass starts on its own store, because the totals below count from the first-launch
        // values. With the first pass's 43 coins still in it, the second would start from 793
        // instead of 750.
        PlayerPrefs::UseMemoryStore();
        StartMatch(MatchScene::kTeamDeathmatch, 1);
        // The counts are written straight into the HUD, so no bot has to be shot; the texts and
        // the rewards are both worked out from them.
        ui->player_kills = c.kills;
        ui->player_deaths = c.deaths;
        DeclareTdmWin();

        EXPECT_TRUE(UI::win);
        EXPECT_TRUE(ui->win_result->activeSelf());
        EXPECT_FALSE(ui->lose_result->activeSelf());
        EXPECT_TRUE(ui->winFlag->activeSelf());
        EXPECT_FALSE(ui->loseFlag->activeSelf());
        EXPECT_TRUE(ui->anim->GetBool("result"));
        EXPECT_TRUE(player->gameEnded());
        EXPECT_TRUE(Player::freeze);
        ASSERT_NE(ui->autoShoot, nullptr);
        EXPECT_FALSE(ui->autoShoot->enabled);
        EXPECT_FALSE(ui->autoShoot->shooting);
        for (const Enemy* e : manager->enemies) EXPECT_TRUE(e->bot->freeze) << e->id;

        // Stops six frames before the delay runs out, then ten more frames cross it, so the switch
        // to the results must fall inside that short window.
        Step(kEndFrames - 6);
        EXPECT_FALSE(ui->finalized()) << "the banner stays for the end delay";
        EXPECT_TRUE(player->gameObject().activeSelf());
        Step(10);
        ASSERT_TRUE(ui->finalized());
        EXPECT_TRUE(ui->anim->GetBool("final"));
        EXPECT_FALSE(player->gameObject().activeSelf()) << "the arena is hidden";
        for (const Enemy* e : manager->enemies) EXPECT_FALSE(e->gameObject().activeSelf()) << e->id;
        EXPECT_FALSE(ui->timerActive());
        EXPECT_EQ(ui->player_kills_text->text, c.killsText);
        EXPECT_EQ(ui->player_death_text->text, c.deathsText);
        // Three kills show 28 + 15 = 43 coins, and no kills show 28.
        EXPECT_EQ(ui->coin_text->text, std::to_string(28 + 5 * c.kills));
        EXPECT_EQ(ui->cup_text->text, "26");
        EXPECT_EQ(ui->gem_text->text, "1");
        EXPECT_EQ(ui->streak_text->text, "1");
        ASSERT_FALSE(ui->medals.empty());
        for (size_t i = 0; i < ui->medals.size(); ++i) EXPECT_EQ(ui->medals[i]->activeSelf(), i == 0) << "medal " << i;
        ASSERT_NE(ui->podium, nullptr);
        EXPECT_TRUE(ui->podium->gameObject().activeSelf());
        // The hero picked in StartMatch has to arrive here by way of the store: first as the
        // global index, then as the figure on the podium.
        EXPECT_EQ(PlayerHeroManager::globalHeroIndex, 1);
        EXPECT_EQ(ui->podium->index, 1);
        EXPECT_EQ(ui->podium->shownHero(), ui->podium->heroes[1].Get());

        // The store holds the total and the summary below holds gain and total apart: with three
        // kills the gain is 25 and the total 125.
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::xp), 100 + 10 + 5 * c.kills);
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::win_streak), 1);
        Step();
        EXPECT_EQ(SummaryInt("rewards.coins"), 28 + 5 * c.kills);
        EXPECT_EQ(SummaryInt("rewards.xp"), 10 + 5 * c.kills);
        EXPECT_EQ(SummaryInt("balances.coins"), 750 + 28 + 5 * c.kills);
        EXPECT_EQ(SummaryInt("balances.cups"), 126);
        EXPECT_EQ(SummaryInt("balances.xp"), 110 + 5 * c.kills);
        EXPECT_EQ(SummaryInt("balances.win_streak"), 1);
    }
}

TEST_F(MatchEndTest, ALostDemolitionShowsTheLossAtOnceStopsTheBotsAndWaitsASecondLonger) {
    StartMatch("demolition");
    ASSERT_TRUE(controller->demolition);
    // One hit larger than the hero's hp kills it. No frame runs before the checks below, so the
    // loss has to be declared within this call.
    player->GetHit(player->hp + 100.0f);
    EXPECT_TRUE(UI::lose);
    EXPECT_FALSE(controller->active);
    EXPECT_TRUE(ui->lose_result->activeSelf());
    EXPECT_FALSE(ui->win_result->activeSelf());
    EXPECT_FLOAT_EQ(ui->endDelay, ResultsScreen::kEndDelay + 1.0f);
    EXPECT_FALSE(Player::freeze) << "the dead hero is left as its death left it";
    EXPECT_TRUE(ui->autoShoot->enabled) << "the stored switch is on and nothing froze it";

    // Positions at the moment of the loss, matched by index later, so the manager's list must keep
    // its order during the wait.
    std::vector<Vector3> before;
    for (const Enemy* e : manager->enemies) before.push_back(e->bot->parent->transform().position());
    // The extra second of this delay is 60 frames, and the step again ends six short.
    Step(kEndFrames + 60 - 6);
    EXPECT_FALSE(ui->finalized()) << "the death view plays a second longer";
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_TRUE(manager->enemies[i]->bot->freeze) << "the lost match is over for the bots too";
        EXPECT_LT(Vec3::Distance(before[i], manager->enemies[i]->bot->parent->transform().position()), 0.5f);
    }
    Step(10);
    EXPECT_TRUE(ui->finalized());
    EXPECT_EQ(ui->streak_text->text, "0");
    EXPECT_EQ(ui->cup_text->text, "-10");
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::win_streak), 0);
}

TEST_F(MatchEndTest, TheMatchPaysOnceWhateverResultsFollowTheFirst) {
    StartMatch(MatchScene::kTeamDeathmatch);
    ui->player_kills = 2;
    DeclareTdmWin();
    // Capture begins after the first result, so it counts only what the later ones log.
    LogCapture log;
    // Three late results follow: the red score on its target, a loss and a second win. Two
    // warnings are expected from them in all.
    GameController::redScore = controller->winScore;
    GameController::updateScores = true;
    controller->LoseGame();
    ui->WinGame();
    Step(kEndFrames + 10);
    ASSERT_TRUE(ui->finalized());
    // Finalizing by hand once more must not pay again.
    ui->FinalizeGame();
    Step(kEndFrames + 10);
    // Two kills give 20 xp and 38 coins, so one payout ends at 120 and 788; a second would make
    // them 140 and 826.
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::xp), 100 + 10 + 10);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::win_streak), 1);
    EXPECT_EQ(ui->rewardsManager->currency->coins, 750 + 28 + 10);
    EXPECT_EQ(log.Count("second match result", LogLevel::Warning), 2);
}

struct Exit {
    const char* button;
    // The lambdas in the table capture nothing, so they convert to this plain pointer, and each
    // gets the HUD of the match loaded for its own row.
    void (*press)(UI&);
    int framesBefore;  // frames that still show the match after the press
    const char* scene;
    bool menuState;  // "menu" raised on the HUD animation at the press
};

TEST_F(MatchEndTest, EachResultsButtonLoadsItsSceneTheMenuOnesAfterTheirPause) {
    const Exit exits[] = {
        {"menu", [](UI& ui) { ui.GoMenu(); }, 30 - 2, "Menu", true},
        {"podium menu",
         [](UI& ui) {
             ui.podium->gameObject().SetActive(true);  // as on the results screen
             ui.podium->GoMenu();
         },
         60 - 2, "Menu", false},
        {"reward", [](UI& ui) { ui.GoReward(); }, 0, "reward", false},
        {"play again", [](UI& ui) { ui.ReplayGame(); }, 0, "lobby_demo", false},
    };
    for (const Exit& e : exits) {
        SCOPED_TRACE(e.button);
        // One frame of the match is enough, since the handlers are called directly and need no
        // result before them.
        StartMatch(MatchScene::kTeamDeathmatch, 0, 1);
        e.press(*ui);
        EXPECT_EQ(ui->anim->GetBool("menu"), e.menuState);
        // For "menu" the match must still be there after 28 frames and gone after 32, so the load
        // falls about half a second after the press. The rows with 0 look at the scene right after
        // the press.
        Step(e.framesBefore);
        EXPECT_EQ(scene().name(), MatchScene::kTeamDeathmatch);
        Step(4);
        EXPECT_EQ(scene().name(), e.scene);
    }
}

TEST_F(MatchEndTest, AMatchStartedOnAnEmptyStoreWritesTheFirstLaunchValuesFirst) {
    // StartMatch would write the defaults itself, so the scene is loaded directly here and has to
    // write them on its own.
    engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
    Step();
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::launch), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::save_system), prefs::kSaveSystemTag);
    EXPECT_EQ(PlayerPrefs::GetString(prefs::name), "Guest");
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::xp), 100);
    const RewardsManager* rewards = scene().FindObjectOfType<RewardsManager>();
    ASSERT_NE(rewards, nullptr);
    // Read from the live object, not from the store, so the defaults must have been written before
    // the currency was loaded.
    EXPECT_EQ(rewards->currency->coins, 750);
    EXPECT_EQ(rewards->currency->gems, 100);
    EXPECT_EQ(rewards->currency->cups, 100);
}

TEST_F(MatchEndTest, AStoreThatWasLaunchedBeforeKeepsItsValues) {
    // A launch count of 4 marks the store as used, so neither it nor the xp may go back to the
    // first-launch 1 and 100.
    PlayerPrefs::SetInt(prefs::launch, 4);
    PlayerPrefs::SetInt(prefs::xp, 340);
    engine().scenes().LoadNow(MatchScene::kTeamDeathmatch);
    Step();
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::launch), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::xp), 340);
    EXPECT_EQ(PlayerPrefs::GetString(prefs::name), "");
}

}  // namespace
}  // namespace hf::testing
