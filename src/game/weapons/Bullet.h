#pragma once
// The damage record of one pooled player bullet, read by the bot damage intake when the bullet
// (tag "Bullet") enters a bot's hit volume: `damage` + `extraDamage`, and `isPoisonous`.
// The five tables are indexed by bullet set (the hero index); all have the same length.
#include <vector>

#include "platform/core/Component.h"

namespace hf {

class ProjectileStandard;

class Bullet : public Component {
public:
    float damage = 0.0f;
    float extraDamage = 0.0f;
    bool isPoisonous = false;
    int index = 0;
    std::vector<float> damages;
    std::vector<float> radius;
    std::vector<float> speed;
    std::vector<float> gravity;
    std::vector<float> correction;

    // Loads bullet set `index_` into this bullet and `projectile` (may be null). An index that
    // any table lacks is logged and changes nothing.
    void UpdateBullet(int index_, ProjectileStandard* projectile);
};

}  // namespace hf
