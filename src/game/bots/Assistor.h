#pragma once
// The aim-assist capsule of a bot: a child object tagged "Assistor" on the "Assistor" layer with
// a capsule collider larger than the bot, so that aiming at a bot is forgiving. Hostile bots
// switch it on while they are in play; dead bots and the player's team mates switch it off.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Enemy;
class CapsuleCollider;
class Transform;

class Assistor : public Component {
public:
    Enemy* enemy = nullptr;
    Ref<GameObject> enemyObj;
    Transform* center = nullptr;  // the point aim assist pulls toward
    // The capsule is live. (Shadows Component::enabled() on purpose: this is the assist switch,
    // not the component's own.)
    bool enabled = false;
    CapsuleCollider* col = nullptr;

    // Collider on, `enabled` set.
    void Enable();
    // Collider off, `enabled` cleared.
    void Disable();
};

}  // namespace hf
