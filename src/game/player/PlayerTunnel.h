#pragma once
// On the player's hit volume (tagged "Player"): leads bot bullets and grass cover to the Player.
#include "platform/core/Component.h"

namespace hf {

class Player;

class PlayerTunnel : public Component {
public:
    Player* player_script = nullptr;
};

}  // namespace hf
