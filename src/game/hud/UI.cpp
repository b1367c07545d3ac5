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

// The result only raises its flag, stops the clock and freezes the bots so far; the banners,
// the results screen and the end routine come with the match-end flow.
void UI::WinGame() {
    win = true;
    lose = false;
    FreezeBots();
    timer_active_ = false;
}

void UI::LoseGame() {
    win = false;
    lose = true;
    FreezeBots();
    timer_active_ = false;
}

// The player already died and ended the match: nothing is frozen.
void UI::LoseGameNoFreeze() {
    win = false;
    lose = true;
    timer_active_ = false;
}

// The player's and auto-shoot's freeze join with the player.
void UI::FreezeBots() {
    if (enemyManager) enemyManager->FreezeEnemies();
}

}  // namespace hf
