/*
 * Measures the equipped gun against the first gun of the list and applies the result to a copy of
 * the heroes. Primary validates the stored index and computes the ratios; Arm multiplies them into
 * each hero. The catalog passed in stays as tuned, so arming again from it does not stack the
 * effects.
 */
#include "game/progression/EquippedGun.h"

#include <algorithm>
#include <cmath>

#include "game/progression/Inventory.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/Roster.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

namespace {
// A missing or negative stat counts as no change, which also keeps Arm from dividing by zero.
float Ratio(int32_t stat, int32_t base) { return base > 0 && stat > 0 ? static_cast<float>(stat) / static_cast<float>(base) : 1.0f; }
}  // namespace

EquippedGun EquippedGun::Primary(const Roster& roster) {
    EquippedGun out;
    // With no guns the defaults remain: index 0 and ratios of 1, so Arm changes nothing.
    if (roster.primary.empty()) return out;
    int32_t index = PlayerPrefs::GetInt(prefs::primary);
    if (index < 0 || static_cast<size_t>(index) >= roster.primary.size()) {
        Log::Warning("Equipped primary gun " + std::to_string(index) + " is not in the list; carrying the first");
        index = 0;
    } else if (!Inventory::Owns(true, index, roster.primary[static_cast<size_t>(index)].price)) {
        // Ownership is checked after the range, because the check needs the gun's price from the
        // list.
        Log::Warning("Equipped primary gun " + std::to_string(index) + " is not owned; carrying the first");
        index = 0;
    }
    const RosterGun& base = roster.primary.front();
    const RosterGun& gun = roster.primary[static_cast<size_t>(index)];
    out.index = index;
    out.name = gun.gun_name;
    out.fireRate = Ratio(gun.fireRate, base.fireRate);
    out.damage = Ratio(gun.damage, base.damage);
    out.capacity = Ratio(gun.firingCapacity, base.firingCapacity);
    return out;
}

HeroCatalog EquippedGun::Arm(const HeroCatalog& heroes) const {
    HeroCatalog armed = heroes;
    if (index == 0) return armed;  // the first gun: every hero as tuned
    for (HeroEntry& hero : armed.heroes) {
        // A rate of 2 halves the delay, from 0.5 to 0.25.
        hero.gun.delayBetweenShots /= fireRate;
        hero.damage *= damage;
        // Rounds stay whole and at least 1: 3 x 0.1 would round to 0.
        hero.gun.maxAmmo = std::max(1.0f, std::round(hero.gun.maxAmmo * capacity));
        hero.gun.ammoReloadRate *= capacity;  // a full reload takes as long as before
        hero.gun.name = name;
    }
    return armed;
}

}  // namespace hf
