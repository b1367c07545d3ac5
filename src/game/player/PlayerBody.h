#pragma once
// On the hero's body collider: a heal zone ("Heal" trigger) sets Player::healing while the
// living player stands in it.
#include "platform/core/Component.h"

namespace hf {

class PlayerBody : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace hf
