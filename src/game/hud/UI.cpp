#include "game/hud/UI.h"

#include "game/bots/EnemyManager.h"
#include "game/match/GameController.h"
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

// The result only raises its flag and freezes the bots so far; the banners, the player's
// freeze and the results screen come with the match-end flow.
void UI::WinGame() {
    win = true;
    lose = false;
    FreezePlay();
}

void UI::LoseGame() {
    lose = true;
    win = false;
    FreezePlay();
}

// The player is already dead here; the bots still stop.
void UI::LoseGameNoFreeze() {
    lose = true;
    win = false;
    FreezePlay();
}

void UI::FreezePlay() {
    timer_active_ = false;
    if (enemyManager) enemyManager->FreezeEnemies();
}

}  // namespace hf
