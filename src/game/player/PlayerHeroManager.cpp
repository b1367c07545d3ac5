#include "game/player/PlayerHeroManager.h"

#include <string>

#include "game/player/Player.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/Roster.h"
#include "game/weapons/PlayerWeaponTray.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

void PlayerHeroManager::Start() {
    if (!debugMode) {
        hero_index = PlayerPrefs::GetInt(prefs::hero);
        // A stored pick the player does not own (a damaged or edited store) plays hero 0.
        if (hero_index > 0 && !Roster::OwnsHero(hero_index)) {
            Log::Warning("Stored hero " + std::to_string(hero_index) + " is not owned, playing hero 0");
            hero_index = 0;
        }
    }
    LoadHero();
}

void PlayerHeroManager::LoadHero() {
    if (database.empty()) {
        Log::Error("PlayerHeroManager has no hero data");
        return;
    }
    if (hero_index < 0 || static_cast<size_t>(hero_index) >= database.size()) {
        Log::Error("Stored hero " + std::to_string(hero_index) + " has no hero data, using hero 0");
        hero_index = 0;
    }
    activeData = database[static_cast<size_t>(hero_index)];
    // The ultimate's charge, drain and hero index are handed over once the ultimate exists.
    if (player) {
        player->max_hp = activeData.maxHp;
        player->hp = activeData.maxHp;
        player->UpdateHP();
    }
    if (weapon) weapon->LoadHero(hero_index);
    globalHeroIndex = hero_index;
}

}  // namespace hf
