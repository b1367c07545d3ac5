#pragma once
// Every content file the game reads, loaded once at start-up. A bad file stops start-up with a
// message naming the file and the field; scenes then read the loaded copies.
#include <string>

#include "game/bots/BotDifficulty.h"
#include "game/bots/BotStatRecords.h"
#include "game/frontend/ModeCatalog.h"
#include "game/player/HeroCatalog.h"
#include "game/skills/SkillTuning.h"
#include "scenes/map/MapLayout.h"

namespace hf {

class GameContent {
public:
    static bool Load(const std::string& contentDir, std::string& error);
    static bool loaded();

    static const HeroCatalog& heroes();
    static const BotStatRecords& bots();
    // The bots' skill levels, from the same file.
    static const BotDifficulty& difficulty();
    static const SkillTuning& skills();
    // The front end's modes, by mode index.
    static const ModeCatalog& modes();
    // The layout of content/maps/<name>.json.
    static const MapLayout* Map(const std::string& name);
    // The file the layout of map `name` is read from (whether it exists or not).
    static std::string MapFile(const std::string& name);

    // The folder Load read, for scene builders that need more files.
    static const std::string& directory();
};

}  // namespace hf
