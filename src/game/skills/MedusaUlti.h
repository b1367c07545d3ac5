#pragma once
// A second entry to the petrifying strike, for scene bindings (an event of the ultimate's
// animation, say): finds the player and the match's bot spawner through the player's HUD on
// first use, then offers the strike to every bot. Each call strikes once.
#include "platform/core/Component.h"

namespace hf {

class Player;
class EnemyManager;

class MedusaUlti : public Component {
public:
    Player* player = nullptr;
    EnemyManager* manager = nullptr;

    void EffectEnemies();
};

}  // namespace hf
