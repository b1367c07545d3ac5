#pragma once
// On a poison cloud of the toxic bag: which side made it (its object tag, see UpdateTag), what
// one tick deals to a bot standing in it and who threw it. The bot damage intake knows the tags
// "PoisonRed" and "PoisonBlue"; bots tick at most every 0.5 s while inside.
#include <string>

#include "platform/core/Component.h"

namespace hf {

class PoisonProp : public Component {
public:
    bool redTeam = false;
    bool player = false;  // made by the player (otherwise by a bot)
    std::string redTeamTag = "PoisonRed";
    std::string blueTeamTag = "PoisonBlue";
    float damage = 0.0f;  // per tick; subtracted as its integer part
    std::string id;       // the maker's display name, credited for a lethal tick

    // The cloud's tag: `redTeamTag` for a red maker, else `blueTeamTag`.
    void UpdateTag();
};

}  // namespace hf
