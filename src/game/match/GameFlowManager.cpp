#include "game/match/GameFlowManager.h"

#include "game/bots/EnemyManager.h"
#include "game/match/MatchEvents.h"
#include "platform/anim/Animator.h"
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
    // Removing the component (not just disabling it) is what stops the opening move for good.
    if (camAnimator) Destroy(*camAnimator);
    if (hud) hud->SetBool("start", true);
    started_ = true;
    MatchEvents::MarkPlayStart();
    MatchEvents::Emit("play_start");
    if (enemyManager) {
        enemyManager->StartBots();
    } else {
        Log::Error("GameFlowManager: no bot spawner to start");
    }
}

}  // namespace hf
