#pragma once
// The desktop firing animation of the held gun: with `automatic` the animator bool "animation"
// follows the primary mouse button (on while held); otherwise each press toggles it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Animator;

class WeaponAnimations : public Component {
public:
    bool automatic = true;
    Ref<Animator> anim;

    void Update() override;
    bool animate() const { return animate_; }

private:
    bool animate_ = false;
};

}  // namespace hf
