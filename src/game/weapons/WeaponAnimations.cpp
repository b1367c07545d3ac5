/*
 * Passes button edges on to the animator. Without an animator a press is dropped and `animate_`
 * does not flip; automatic mode leaves `animate_` untouched.
 */
#include "game/weapons/WeaponAnimations.h"

#include "platform/anim/Animator.h"
#include "platform/input/Input.h"

namespace hf {

void WeaponAnimations::Update() {
    constexpr int kPrimary = static_cast<int>(MouseButton::Left);
    if (!anim) return;
    if (automatic) {
        if (Input::GetMouseButtonDown(kPrimary)) anim->SetBool("animation", true);
        if (Input::GetMouseButtonUp(kPrimary)) anim->SetBool("animation", false);
    } else if (Input::GetMouseButtonDown(kPrimary)) {
        animate_ = !animate_;
        anim->SetBool("animation", animate_);
    }
}

}  // namespace hf
