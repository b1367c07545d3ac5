#pragma once
// On a poison cloud of the toxic bag (tag "PoisonBlue" or "PoisonRed"): who made it and what
// one tick deals to a bot standing in it. Bots tick at most every 0.5 s while inside.
#include <string>

#include "platform/core/Component.h"

namespace hf {

class PoisonProp : public Component {
public:
    bool player = false;  // made by the player (otherwise by a bot)
    float damage = 0.0f;  // per tick; subtracted as its integer part
    std::string id;       // the maker's display name, credited for a lethal tick
};

}  // namespace hf
