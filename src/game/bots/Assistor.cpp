/*
 * Switches the aim-assist collider and the `enabled` flag together; without a collider only the
 * flag changes.
 */
#include "game/bots/Assistor.h"

#include "platform/physics/CapsuleCollider.h"

namespace hf {

void Assistor::Enable() {
    if (col) col->SetEnabled(true);
    enabled = true;
}

void Assistor::Disable() {
    if (col) col->SetEnabled(false);
    enabled = false;
}

}  // namespace hf
