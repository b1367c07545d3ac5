/*
 * Turns entering and leaving heal zones into the static flag that Player::UpdateHealing reads each
 * frame; Player also clears it at death and spawn.
 */
#include "game/player/PlayerBody.h"

#include "game/match/Tags.h"
#include "game/player/Player.h"
#include "platform/physics/Collider.h"

namespace hf {

void PlayerBody::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(tags::Heal) && Player::alive) Player::healing = true;
}

void PlayerBody::OnTriggerExit(Collider& other) {
    if (Player::healing && other.CompareTag(tags::Heal)) Player::healing = false;
}

}  // namespace hf
