#pragma once
// Puts the selected hero's one primary gun into the weapon manager and switches the bullet pool
// to that hero's bullet set. `primaryWeapons` is indexed by hero index.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace hf {

class Player;
class PlayerWeaponsManager;

class PlayerWeaponTray : public Component {
public:
    std::vector<Prefab> primaryWeapons;
    PlayerWeaponsManager* manager = nullptr;
    Player* player = nullptr;

    // An index without a gun is logged and falls back to gun 0.
    void LoadHero(int index);
    // Reloads the current primary gun.
    void LoadWeapons();
    int primary() const { return primary_; }

private:
    int primary_ = 0;
};

}  // namespace hf
