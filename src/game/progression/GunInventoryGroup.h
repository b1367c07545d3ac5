#pragma once
// The inventory's tab animator: the primary tab is presented first.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hf {

class Animator;

class GunInventoryGroup : public Component {
public:
    Ref<Animator> anim;
    void Start() override;
};

}  // namespace hf
