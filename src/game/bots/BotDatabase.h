#pragma once
// One hero's stat record for bots, set by the scene builder (one component per hero, listed in
// the spawner's `database` by hero index).
#include <string>

#include "platform/core/Component.h"

namespace hf {

class BotDatabase : public Component {
public:
    std::string heroName;
    int index = 0;
    float max_hp = 100.0f;      // maximum and starting health
    float damage = 10.0f;       // one bullet, before difficulty scaling
    float bulletCount = 10.0f;  // shots before a reload
    float reloadTime = 2.0f;    // seconds
    float shootDelay = 0.3f;    // seconds between shots, before difficulty scaling
    float spread = 2.0f;        // vertical spread in degrees, before difficulty scaling
    float ultiFillRate = 1.0f;  // copied to the bot; bots do not use it
    bool isShotgun = false;     // a shotgun hero: its shot is a spread of pellets
    int pelletCount = 0;        // pellets of one shotgun shot
    float pelletSpread = 0.0f;  // horizontal spread of the pellets, degrees either way
    float pelletRange = 0.0f;   // a shotgun fires only at a target this close
};

}  // namespace hf
