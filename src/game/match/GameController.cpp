#include "game/match/GameController.h"

#include <algorithm>
#include <functional>

#include "game/bots/EnemyManager.h"
#include "game/hud/TextEffectManager.h"
#include "game/hud/UI.h"
#include "game/player/Player.h"
#include "platform/core/Log.h"

namespace hf {

namespace {
void ShowPanel(const Ref<GameObject>& panel, bool show) {
    if (panel) panel->SetActive(show);
}
}  // namespace

void GameController::Start() {
    blueScore = 0;
    redScore = 0;
    playerScore = 0;
}

void GameController::Update() {
    if (!updateScores || !active) return;
    if (Tdm) UpdateTdm();
    if (demolition) UpdateDemolition();
    updateScores = false;
}

void GameController::ActivatePanel() {
    ShowPanel(tdmPanel, Tdm);
    ShowPanel(trainPanel, train);
    ShowPanel(demolitionPanel, demolition);
    ShowPanel(dmPanel, deathmatch);
    if (demolition) SetDemolition();
    if (Tdm) SetTdm();
    // The payload mode shows its own countdown instead of the match clock.
    if (train && ui) ui->ClearTimer();
    if (deathmatch) SetDeathmatch();
    UpdateEnemyManager();
}

void GameController::SetTdm() {
    objectiveScore = winScore;
    blueScore = 0;
    redScore = 0;
    if (ui) ui->ActivateTdm();
}

void GameController::SetDemolition() {
    objectiveScore = kDemolitionStart;
    UpdateDemolition();
    if (ui && ui->player) ui->player->SetDemolition(this);
}

void GameController::SetTrain() {
    if (ui) ui->ClearTimer();
}

void GameController::SetDeathmatch() {
    if (ui) ui->ClearTimer();
    if (ui && ui->player) ui->player->SetDeathmatch(dmController);
}

void GameController::UpdateEnemyManager() {
    EnemyManager* manager = ui ? ui->enemyManager : nullptr;
    if (!manager) {
        Log::Error("GameController: no bot spawner to hand the mode to");
        return;
    }
    manager->controller = this;
    manager->TDM = Tdm;
    manager->train = train;
    manager->demolition = demolition;
    manager->deathmatch = deathmatch;
    if (deathmatch) manager->dmController = dmController;
    manager->SpawnEnemies();
}

void GameController::UpdateTdm() {
    if (ui) ui->UpdateTdmScores();
    if (redScore >= objectiveScore) {
        LoseGame();
    } else if (blueScore >= objectiveScore) {
        WinGame();
    }
    // The player's own death counts too: it raises the red score.
    if (blueScore + redScore == 1) TextEffectManager::firstKill = true;
}

void GameController::UpdateDemolition() {
    if (ui) ui->UpdateDemolitionScores(objectiveScore);
    if (objectiveScore <= 1) {
        ShowPanel(demolitionPanel, false);
        WinGame();
    }
}

void GameController::WinGame() {
    if (ui) ui->WinGame();
    active = false;
}

void GameController::LoseGame() {
    if (ui) ui->LoseGame();
    active = false;
}

void GameController::LoseGameNoFreeze() {
    if (ui) ui->LoseGameNoFreeze();
    active = false;
}

void GameController::UpdateZombie() { RearrangeScoreboard(); }

void GameController::RearrangeScoreboard() {
    zombieScores_ = {playerScore, blueScore, redScore};
    std::sort(zombieScores_.begin(), zombieScores_.end(), std::greater<>());
}

}  // namespace hf
