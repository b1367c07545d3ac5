/*
 * Tints the bar when asked; a later call with false does not undo an earlier tint.
 */
#include "game/bots/HealthBarColor.h"

#include "platform/render/SpriteRenderer.h"

namespace hf {

void HealthBarColor::UpdateMode(bool blue_mode) {
    if (blue_mode && bar) bar->color = blue;
}

}  // namespace hf
