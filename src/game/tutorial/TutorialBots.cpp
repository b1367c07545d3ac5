/*
 * Hands the scene's references to each bot once at start, then shows a wave's group when asked for
 * it by index.
 */
#include "game/tutorial/TutorialBots.h"

#include "game/bots/Enemy.h"
#include "platform/core/Log.h"

namespace hf {

void TutorialBots::Start() { LoadBots(); }

void TutorialBots::LoadBots() {
    for (Enemy* enemy : enemies) {
        if (!enemy) continue;
        // All three references are in place before LoadTutorialBot runs.
        enemy->damageEffectManager = damageEffectManager;
        enemy->player = player;
        enemy->playerObject = playerObject;
        enemy->LoadTutorialBot();
    }
}

void TutorialBots::SpawnBots(int index) {
    // The range tests must precede the element test, which indexes the vector.
    if (index < 0 || static_cast<size_t>(index) >= enemyGroups.size() || !enemyGroups[static_cast<size_t>(index)]) {
        Log::Error("TutorialBots: no bot group " + std::to_string(index));
        return;
    }
    enemyGroups[static_cast<size_t>(index)]->SetActive(true);
}

}  // namespace hf
