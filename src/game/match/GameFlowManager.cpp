#include "game/match/GameFlowManager.h"

#include "game/bots/EnemyManager.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"

namespace hf {

void GameFlowManager::Start() { RestartRoutine(opening_, OpeningSequence()); }

Routine GameFlowManager::OpeningSequence() {
    co_await wait(startSequenceTime);
    StartGame();
}

void GameFlowManager::StartGame() {
    if (finalCanvas) finalCanvas->alpha = 0.0f;
    // The opening camera animation is removed and the HUD's "start" parameter raised once the
    // animator joins.
    started_ = true;
    if (enemyManager) {
        enemyManager->StartBots();
    } else {
        Log::Error("GameFlowManager: no bot spawner to start");
    }
}

}  // namespace hf
