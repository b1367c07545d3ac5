/*
 * Sets the animator's "primary" flag at start, if an animator is assigned.
 */
#include "game/progression/GunInventoryGroup.h"

#include "platform/anim/Animator.h"

namespace hf {

void GunInventoryGroup::Start() {
    if (anim) anim->SetBool("primary", true);
}

}  // namespace hf
