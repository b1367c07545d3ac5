#pragma once
// The menu's tuning in content/roster.json: every hero's card (name, text, rarity, stats at
// level 1, growth per level, price in gems, ownership key), the coin price of each upgrade,
// the guns of the inventory with their coin prices (a gun of price 0 is owned from the start),
// the experience of each level and the prize paid on reaching it.
// Loaded once at start-up; every number is checked against the bounds beside its reader.
#include <cstdint>
#include <string>
#include <vector>

#include "game/progression/LevelPrize.h"

namespace hf {

struct RosterHero {
    std::string name;
    std::string des;
    int32_t rarity = 0;
    int32_t damage = 0, hp = 0, speed = 0;
    std::vector<int32_t> upgradeIncrease;  // damage, hp, speed per level
    int32_t price = 0;                     // gems
    int32_t key = 0;                       // "hero_<i>" holds this when owned
};

struct RosterGun {
    std::string gun_name;
    int32_t fireRate = 0, damage = 0, firingCapacity = 0;
    int32_t price = 0;  // coins
};

struct Roster {
    static constexpr const char* kFileName = "roster.json";
    static constexpr int kMaxLevel = 10;

    std::vector<RosterHero> heroes;
    std::vector<int32_t> upgradePrices;  // entry L-1: from level L to L+1 (10 entries)
    std::vector<std::string> rarityNames;
    std::vector<RosterGun> primary;
    std::vector<RosterGun> secondary;
    std::vector<int32_t> levelStages;  // ascending experience thresholds
    std::vector<LevelPrize> levelPrizes;  // entry L-1: paid on reaching level L (one per stage)

    static bool Load(const std::string& path, Roster& out, std::string& error);
    static bool LoadShared(const std::string& contentDir, std::string& error);
    static const Roster& Shared();
    // Hero i is owned when "hero_<i>" holds its key.
    static bool OwnsHero(int heroIndex);
    // Marks hero i owned (what buying it writes); for a demo run that plays a chosen hero.
    static void GrantHero(int heroIndex);
};

}  // namespace hf
