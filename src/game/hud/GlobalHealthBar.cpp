/*
 * Mirrors the static alive flag onto the bar by polling, with active_ remembering what was last
 * applied.
 */
#include "game/hud/GlobalHealthBar.h"

#include "game/player/Player.h"

namespace hf {

void GlobalHealthBar::Start() {
    active_ = true;
    if (healthBar) healthBar->SetActive(true);
}

void GlobalHealthBar::Update() {
    if (Player::alive == active_) return;
    active_ = Player::alive;
    if (healthBar) healthBar->SetActive(active_);
}

}  // namespace hf
