#pragma once
// Names the animator of a bot's figure for the scene's animation events; no decision uses it.
#include "platform/core/Component.h"

namespace hf {

class Animator;

class AnimatorHandler : public Component {
public:
    Animator* anim = nullptr;
};

}  // namespace hf
