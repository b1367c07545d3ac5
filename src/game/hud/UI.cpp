#include "game/hud/UI.h"

#include "game/bots/EnemyManager.h"
#include "game/hud/MenuManager.h"
#include "game/hud/Podium.h"
#include "game/match/GameController.h"
#include "game/player/AutoShoot.h"
#include "game/player/Player.h"
#include "game/player/PlayerHeroManager.h"
#include "game/progression/RewardsManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace hf {

namespace {
void Show(const Ref<Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}
}  // namespace

void UI::Start() {
    win = false;
    lose = false;
    UpdateKD();
}

void UI::UpdateKD() {
    Show(kd_text, std::to_string(player_kills) + "/" + std::to_string(player_deaths));
}

void UI::ActivateTdm() {
    if (tdmPanel) tdmPanel->SetActive(true);
    Show(objectiveText, std::to_string(GameController::objectiveScore));
    UpdateTdmScores();
}

void UI::UpdateTdmScores() {
    Show(tdmRed, std::to_string(GameController::redScore));
    Show(tdmBlue, std::to_string(GameController::blueScore));
}

void UI::UpdateDemolitionScores(int score) { Show(demolition_text, std::to_string(score)); }

void UI::ClearTimer() {
    timer_active_ = false;
    Show(timer_text, " ");
}

void UI::WinGame() {
    win = true;
    lose = false;
    FreezeBots();
    EndGame();
    StartEnd(endDelay);
}

void UI::LoseGame() {
    win = false;
    lose = true;
    FreezeBots();
    EndGame();
    StartEnd(endDelay);
}

// The player already died and ended the match: nothing is frozen, and the results wait one
// second longer so the death view plays out.
void UI::LoseGameNoFreeze() {
    win = false;
    lose = true;
    EndGame();
    endDelay += 1.0f;
    StartEnd(endDelay);
}

void UI::FreezeBots() {
    if (player) player->Freeze();
    if (enemyManager) enemyManager->FreezeEnemies();
    if (autoShoot) autoShoot->Freeze();
}

void UI::EndGame() {
    drawRevive = false;
    if (win_result) win_result->SetActive(win);
    if (winFlag) winFlag->SetActive(win);
    if (lose_result) lose_result->SetActive(lose);
    if (loseFlag) loseFlag->SetActive(lose);
    if (anim) anim->SetBool("result", true);
}

// Only the first result of a match plays the end out; the controller already lets no second
// one through, this keeps the rewards single if another caller does.
void UI::StartEnd(float seconds) {
    if (endStarted_) {
        Log::Warning("A second match result was declared; the end of the match is already under way");
        return;
    }
    endStarted_ = true;
    RestartRoutine(endRoutine_, EndTimer(seconds));
}

Routine UI::EndTimer(float seconds) {
    co_await wait(seconds);
    FinalizeGame();
}

void UI::FinalizeGame() {
    if (finalized_) return;
    finalized_ = true;
    // The results screen is used with the pointer, so it is freed as well as shown.
    Input::SetCursorLocked(false);
    Input::SetCursorVisible(true);
    if (anim) anim->SetBool("final", true);
    if (playerObject) playerObject->SetActive(false);
    if (enemyManager) enemyManager->DestroyAllEnemies();
    timer_active_ = false;
    Show(player_death_text, "Deaths: " + std::to_string(player_deaths));
    Show(player_kills_text, "Kills: " + std::to_string(player_kills));
    if (rewardsManager) {
        rewardsManager->ui = this;
        rewardsManager->CalculateRewards(win, player_kills, true, 0);
    } else {
        Log::Error("UI has no RewardsManager: this match pays nothing");
    }
    if (podium) {
        podium->gameObject().SetActive(true);
        podium->ShowHero(PlayerHeroManager::globalHeroIndex);
    }
}

void UI::ShowRewards(int coinPrize, int gemPrize, int cupPrize, int streak) {
    Show(coin_text, std::to_string(coinPrize));
    Show(gem_text, std::to_string(gemPrize));
    Show(cup_text, std::to_string(cupPrize));
    Show(streak_text, std::to_string(streak));
}

void UI::UpdateMedals(int player_rate) {
    for (const auto& medal : medals) {
        if (medal) medal->SetActive(false);
    }
    if (player_rate < 0 || player_rate >= static_cast<int>(medals.size())) {
        Log::Error("UI has no medal " + std::to_string(player_rate) + " to show");
        return;
    }
    if (medals[player_rate]) medals[player_rate]->SetActive(true);
}

void UI::GoReward() { SceneManager::LoadScene(kRewardScene); }

void UI::ReplayGame() { SceneManager::LoadScene(kReplayScene); }

void UI::GoMenu() {
    if (anim) anim->SetBool("menu", true);
    RestartRoutine(menuRoutine_, MenuTimer());
}

Routine UI::MenuTimer() {
    co_await wait(kMenuDelay);
    SceneManager::LoadScene(kMenuScene);
}

void UI::LockGame() {
    Player::freeze = true;
    if (menuManager) menuManager->active = false;
    Input::SetCursorVisible(true);
    if (enemyManager) enemyManager->FreezeEnemies();
}

}  // namespace hf
