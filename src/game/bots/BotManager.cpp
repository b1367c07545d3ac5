/*
 * Scatters the listed bots over the spawn points, moving each bot's root and giving no point to
 * two bots.
 */
#include "game/bots/BotManager.h"

#include "game/bots/BotBehaviour.h"
#include "game/bots/Enemy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace hf {

void BotManager::GenerateGame(bool demolition_) {
    demolition = demolition_;
    for (int i = 0; i < static_cast<int>(enemies.size()); ++i) SpawnEnemies(i);
}

void BotManager::SpawnEnemies(int index) {
    if (index < 0 || index >= static_cast<int>(enemies.size())) {
        Log::Error("BotManager: no bot " + std::to_string(index));
        return;
    }
    if (spawnPoints.empty()) {
        Log::Error("BotManager: more bots than spawn points");
        return;
    }
    // The draw serves as an index, so the upper bound is exclusive: three points give 0, 1 or 2.
    const int drawn = Random::Range(0, static_cast<int>(spawnPoints.size()));
    Transform* point = spawnPoints[static_cast<size_t>(drawn)].Get();
    // The point is used up before the checks below, so an empty bot entry still costs one.
    spawnPoints.erase(spawnPoints.begin() + drawn);
    Enemy* enemy = enemies[static_cast<size_t>(index)];
    if (!point || !enemy || !enemy->bot || !enemy->bot->parent) return;
    enemy->bot->parent->transform().SetPosition(point->position());
}

}  // namespace hf
