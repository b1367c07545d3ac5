/*
 * Copies one roster entry into the card's fields and works out a stat for a level from its base
 * and its step per level.
 */
#include "game/progression/HeroVariables.h"

#include "game/progression/Roster.h"

namespace hf {

void HeroVariables::Fill(int32_t heroIndex, const RosterHero& hero) {
    index = heroIndex;
    rarity = hero.rarity;
    name = hero.name;
    des = hero.des;
    damage = hero.damage;
    hp = hero.hp;
    speed = hero.speed;
    upgradeIncrease = hero.upgradeIncrease;
    price = hero.price;
}

int32_t HeroVariables::StatAt(int stat, int level) const {
    const int32_t base = stat == 0 ? damage : (stat == 1 ? hp : speed);
    // A stat without an entry gets step 0 and stays at its base.
    const int32_t step = static_cast<size_t>(stat) < upgradeIncrease.size() ? upgradeIncrease[static_cast<size_t>(stat)] : 0;
    // With base 50 and step 5, level 4 gives 50 + 3 * 5 = 65.
    return base + (level - 1) * step;
}

}  // namespace hf
