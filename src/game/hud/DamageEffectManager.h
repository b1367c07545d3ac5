#pragma once
// The player's floating damage numbers: one number collects every hit the player lands, on any
// bot, until its time is up; the hit after that starts a new one at a random spot around
// `spawnParent`. The bot damage intake sets `latestDamage`, then calls AddDamage; a kill by the
// player marks the collecting number (KilledEnemy; nothing without a number).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

namespace hf {

class DamageTextEffect;

class DamageEffectManager : public Component {
public:
    Prefab effect;  // carries a DamageTextEffect
    Ref<GameObject> spawnParent;
    int latestDamage = 0;
    Ref<DamageTextEffect> activeEffect;
    bool new_ = true;
    // Spread of the spot a new number starts at, in the parent's local units.
    Vector2 spawnRangeX{-3.0f, 3.0f};
    Vector2 spawnRangeY{-0.5f, 0.4f};

    void AddDamage();
    void NewEffect();
    void KilledEnemy();
};

}  // namespace hf
