#include "game/match/GameController.h"

#include "game/hud/UI.h"

namespace hf {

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

}  // namespace hf
