#pragma once
// One hero's card data, on the hero's model object in the menu: what the hero screen shows.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace hf {

struct RosterHero;

class HeroVariables : public Component {
public:
    int32_t index = 0;
    int32_t rarity = 0;
    std::string name;
    std::string des;
    int32_t damage = 0;
    int32_t hp = 0;
    int32_t speed = 0;
    std::vector<int32_t> upgradeIncrease;  // damage, hp, speed per level
    bool avaible = true;
    int32_t price = 0;  // gems
    SpriteRef image;

    void Fill(int32_t heroIndex, const RosterHero& hero);
    // The three stats at level `level` (1..10): damage, hp, speed.
    int32_t StatAt(int stat, int level) const;
};

}  // namespace hf
