#pragma once
// An older helper that only repositions bots that already exist: each bot's root goes to a
// spawn point drawn (and removed) from `spawnPoints`.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace hf {

class Enemy;

class BotManager : public Component {
public:
    std::vector<Ref<Transform>> spawnPoints;
    std::vector<Enemy*> enemies;
    bool demolition = false;

    // Repositions every bot of the roster in order.
    void GenerateGame(bool demolition_);
    // Moves the root of enemies[index] to a drawn point; logs and does nothing when the index
    // is out of range or no point is left.
    void SpawnEnemies(int index);
};

}  // namespace hf
