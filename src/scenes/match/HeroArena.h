#pragma once
// What every scene the hero fights in starts from: the first-launch defaults, the map built,
// the hero at the map's start with its screen effects, the tag sight, the id pool and the
// match HUD. The match and the tutorial add their own bots, rules and widgets to it.
#include <optional>
#include <string>

#include "scenes/map/MapBuilder.h"
#include "scenes/hud/MatchHud.h"

namespace hf {

class HeroCatalog;
class IdPool;
class Player;
class Scene;
struct MapLayout;

struct HeroArena {
    const MapLayout* layout = nullptr;
    BuiltMap map;
    Player* player = nullptr;
    IdPool* ids = nullptr;
    UI* ui = nullptr;
    Scoreboard* scoreboard = nullptr;

    // Empty, after quitting with an error naming the map's file and `what` needs it, when the
    // map is missing.
    static std::optional<HeroArena> Build(Scene& scene, const std::string& mapName, const std::string& what,
                                          const HeroCatalog& heroes);
    // The ultimate's and the bag's numbers from content, the bag in the hero's hand, and the
    // hero's part of the HUD.
    static void BuildHeroSkills(Player& player, UI& ui);
};

}  // namespace hf
