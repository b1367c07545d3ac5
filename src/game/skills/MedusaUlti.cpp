/*
 * Caches the player and, through its HUD, the enemy manager, then passes the strike on; without a
 * manager nothing happens.
 */
#include "game/skills/MedusaUlti.h"

#include "game/bots/EnemyManager.h"
#include "game/hud/UI.h"
#include "game/player/Player.h"

namespace hf {

void MedusaUlti::EffectEnemies() {
    if (!player) {
        player = Player::globalPlayerScript.Get();
        if (player && player->ui) manager = player->ui->enemyManager;
    }
    if (manager) manager->CheckMedusaUlti();
}

}  // namespace hf
