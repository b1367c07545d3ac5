/*
 * Reads the game's content files into one function-local static and hands out references to it.
 * Load fills a separate Content first and moves it into place after the last check, so a failed
 * load leaves the earlier contents and the `loaded` flag as they were. The getters do no check of
 * their own: before a successful Load they return default-constructed catalogues.
 */
#include "scenes/GameContent.h"

#include <filesystem>
#include <map>

#include "game/progression/EconomyCharts.h"
#include "game/progression/Roster.h"

namespace hf {
namespace {

struct Content {
    bool loaded = false;
    std::string dir;
    HeroCatalog heroes;
    BotStatRecords bots;
    BotDifficulty difficulty;
    SkillTuning skills;
    ModeCatalog modes;
    std::map<std::string, MapLayout> maps;
};

Content& State() {
    static Content c;
    return c;
}

// Keys each layout by its file name without the extension, so maps/yard.json is found as "yard",
// the same name MapFile turns back into a path. The first layout that fails ends the load.
bool LoadMaps(const std::string& dir, std::map<std::string, MapLayout>& out, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(dir) / "maps";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = folder.string() + ": the map folder is missing";
        return false;
    }
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        MapLayout layout;
        if (!MapLayout::Load(entry.path().string(), layout, error)) return false;
        out[entry.path().stem().string()] = std::move(layout);
    }
    return true;
}

// Every hero can be played by a bot, so every hero of heroes.json has its stat record.
bool CheckBotRecords(const std::string& dir, const HeroCatalog& heroes, const BotStatRecords& bots, std::string& error) {
    const size_t need = heroes.heroes.size();
    const size_t have = bots.heroes.size();
    if (have >= need) return true;
    // Records are matched by index, so the count is also the first missing index: with 5 heroes
    // and 3 records the message names heroes[3]. Surplus records are accepted.
    error = (std::filesystem::path(dir) / BotStatRecords::kFileName).string() + ": heroes[" + std::to_string(have) +
            "] is missing: " + HeroCatalog::kFileName + " has " + std::to_string(need) + " heroes and each needs a stat record";
    return false;
}

}  // namespace

bool GameContent::Load(const std::string& contentDir, std::string& error) {
    namespace fs = std::filesystem;
    Content fresh;
    fresh.dir = contentDir;
    // These two calls do not write into `fresh`, so the final move does not cover them.
    if (!EconomyCharts::LoadShared(contentDir, error)) return false;
    if (!Roster::LoadShared(contentDir, error)) return false;
    if (!HeroCatalog::Load((fs::path(contentDir) / HeroCatalog::kFileName).string(), fresh.heroes, error)) return false;
    if (!BotStatRecords::Load((fs::path(contentDir) / BotStatRecords::kFileName).string(), fresh.bots, error)) return false;
    if (!BotDifficulty::Load((fs::path(contentDir) / BotStatRecords::kFileName).string(), fresh.difficulty, error)) return false;
    // Needs both the heroes and the bot records, so it has to follow their loads.
    if (!CheckBotRecords(contentDir, fresh.heroes, fresh.bots, error)) return false;
    if (!SkillTuning::Load((fs::path(contentDir) / SkillTuning::kFileName).string(), fresh.skills, error)) return false;
    if (!ModeCatalog::Load((fs::path(contentDir) / ModeCatalog::kFileName).string(), fresh.modes, error)) return false;
    if (!LoadMaps(contentDir, fresh.maps, error)) return false;
    fresh.loaded = true;
    State() = std::move(fresh);
    return true;
}

bool GameContent::loaded() { return State().loaded; }
const HeroCatalog& GameContent::heroes() { return State().heroes; }
const BotStatRecords& GameContent::bots() { return State().bots; }
const BotDifficulty& GameContent::difficulty() { return State().difficulty; }
const SkillTuning& GameContent::skills() { return State().skills; }
const ModeCatalog& GameContent::modes() { return State().modes; }
const std::string& GameContent::directory() { return State().dir; }

std::string GameContent::MapFile(const std::string& name) {
    return (std::filesystem::path(State().dir) / "maps" / (name + ".json")).string();
}

// Returns null for an unknown name. The pointer leads into the stored map, so a later successful
// Load makes it invalid.
const MapLayout* GameContent::Map(const std::string& name) {
    const auto& maps = State().maps;
    const auto it = maps.find(name);
    return it == maps.end() ? nullptr : &it->second;
}

}  // namespace hf
