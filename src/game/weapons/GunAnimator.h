#pragma once
// The held gun's animation states, shared by every gun template: "base" at rest; "ulti" (the
// ultimate's burst: the model kicks and shakes while the bool "ulti" holds); "fire" (a small
// kick while the bool "animation" of WeaponAnimations holds). Tracks move the child "Model".
#include <memory>

#include "platform/anim/AnimatorController.h"

namespace hf {

class GunAnimator {
public:
    static std::shared_ptr<const AnimatorController> Controller();
};

}  // namespace hf
