#pragma once
// The actor half of a bot: name, team, health and health bar, death and return to play.
#include "platform/core/Component.h"

namespace hf {

class Enemy : public Component {
public:
    // The death camera follows this bot (it killed the player).
    bool following = false;
    bool alive = false;
};

}  // namespace hf
