#pragma once
// The hero loader: before the first frame it takes the stored hero (unless `debugMode` keeps the
// scene's `hero_index`), applies that hero's maximum health and ultimate tuning, and hands the
// hero's gun to the weapon tray. A stored index without hero data is logged and falls back to
// hero 0.
#include <vector>

#include "game/player/PlayerHeroData.h"
#include "platform/core/Component.h"

namespace hf {

class Player;
class PlayerWeaponTray;
class UltiManager;

class PlayerHeroManager : public Component {
public:
    static inline int globalHeroIndex = 0;

    Player* player = nullptr;
    UltiManager* ulti = nullptr;
    PlayerWeaponTray* weapon = nullptr;
    int hero_index = 0;
    std::vector<PlayerHeroData> database;
    PlayerHeroData activeData;
    bool debugMode = false;

    void Start() override;
    void LoadHero();
};

}  // namespace hf
