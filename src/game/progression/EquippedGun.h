#pragma once
// The primary gun the inventory equipped ("primary"), as the next match carries it. Each hero
// keeps its own gun model and shooting style; the equipped gun sets how fast it fires, how hard
// its bullets hit and how many rounds it holds, by its stats against the list's first gun
// (so the first gun leaves every hero as tuned). A stored index outside the list, or a gun the
// player does not own, is logged and the first gun is carried.
#include <cstdint>
#include <string>

#include "game/player/HeroCatalog.h"

namespace hf {

struct Roster;

struct EquippedGun {
    int32_t index = 0;
    std::string name;
    float fireRate = 1.0f;  // shots a second, relative to the first gun
    float damage = 1.0f;
    float capacity = 1.0f;

    static EquippedGun Primary(const Roster& roster);
    // `heroes` with the gun applied to every hero's gun and bullet.
    HeroCatalog Arm(const HeroCatalog& heroes) const;
};

}  // namespace hf
