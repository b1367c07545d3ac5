#pragma once
// On the root of a bot template: names the bot's Enemy so the spawner reaches it from the
// instantiated root.
#include "platform/core/Component.h"

namespace hf {

class Enemy;

class EnemyTunnel : public Component {
public:
    Enemy* enemy = nullptr;
};

}  // namespace hf
