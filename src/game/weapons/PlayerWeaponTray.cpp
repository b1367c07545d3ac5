/*
 * Hands the manager a pointer to the chosen hero's template, then tells the player the index; with
 * no weapons at all, LoadWeapons only logs.
 */
#include "game/weapons/PlayerWeaponTray.h"

#include <string>

#include "game/player/Player.h"
#include "game/weapons/PlayerWeaponsManager.h"
#include "platform/core/Log.h"

namespace hf {

void PlayerWeaponTray::LoadHero(int index) {
    if (index < 0 || static_cast<size_t>(index) >= primaryWeapons.size()) {
        Log::Error("No primary weapon for hero " + std::to_string(index) + ", using hero 0");
        index = 0;
    }
    primary_ = index;
    LoadWeapons();
    if (player) player->UpdateWeapon(index);
}

void PlayerWeaponTray::LoadWeapons() {
    if (!manager || primaryWeapons.empty()) {
        Log::Error("PlayerWeaponTray has no weapon manager or no weapons");
        return;
    }
    manager->startingWeapons.clear();
    // The manager keeps this address, so primaryWeapons must not be resized while the gun is in
    // use.
    manager->startingWeapons.push_back(&primaryWeapons[static_cast<size_t>(primary_)]);
    manager->UpdateGuns();
}

}  // namespace hf
