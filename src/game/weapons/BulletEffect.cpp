/*
 * Restarts the hide timer through LookPlayer, if one is set.
 */
#include "game/weapons/BulletEffect.h"

#include "game/bots/LookPlayer.h"

namespace hf {

void BulletEffect::Reset() {
    if (lookPlayer) lookPlayer->StartTimer();
}

}  // namespace hf
