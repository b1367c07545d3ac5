/*
 * Sets the group's alpha straight to 1 or 0 each frame from the shared alive flag.
 */
#include "game/hud/CrosshairFade.h"

#include "game/player/Player.h"
#include "platform/ui/CanvasGroup.h"

namespace hf {

void CrosshairFade::LateUpdate() {
    if (group) group->alpha = Player::alive ? 1.0f : 0.0f;
}

}  // namespace hf
