#pragma once
// Prepares the tutorial's bots before the first frame (each one loaded through
// Enemy::LoadTutorialBot with the player and the damage numbers of this scene) and releases
// the waves: the first wave stands from the start, `enemyGroups` holds the hidden groups of
// the second and third, which SpawnBots shows.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Enemy;
class DamageEffectManager;
class Player;

class TutorialBots : public Component {
public:
    std::vector<Enemy*> enemies;  // every tutorial bot, all waves
    std::vector<Ref<GameObject>> enemyGroups;
    DamageEffectManager* damageEffectManager = nullptr;
    Player* player = nullptr;
    Ref<GameObject> playerObject;

    void Start() override;
    void LoadBots();
    // Shows enemyGroups[index]; an index without a group is a scene error (logged).
    void SpawnBots(int index);
};

}  // namespace hf
