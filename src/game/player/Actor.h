#pragma once
// Targeting anchor of the hero: `aimPoint` is where others aim at it. The movement controller
// keeps it at the centre of the body capsule, also while crouching.
#include "platform/core/Component.h"

namespace hf {

class Actor : public Component {
public:
    Ref<Transform> aimPoint;
};

}  // namespace hf
