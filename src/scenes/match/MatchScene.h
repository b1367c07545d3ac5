#pragma once
// The match scenes: a map layout from content/maps, the match controller with its mode, the
// bot spawner with one template per hero, the local hero at the player start and the HUD.
// One scene per mode of the front end, each on its own map:
//   0 "tdm"         team deathmatch on the yard
//   1 "demolition"  free-for-all with one life: nine eliminations win (ten bots, the quarry)
//   2 "deathmatch"  free-for-all against the countdown (the pit)
//   3 "train"       the payload on the railway
//   5 "zone"        team deathmatch with a capture zone (the plaza)
// (4, the zombie variation, has no scene.)
#include <optional>
#include <string>

namespace hf {

class Scene;
class SceneManager;
struct MapLayout;

enum class MatchMode { Tdm, Demolition, Deathmatch, Train, Zone };

struct MatchSceneSettings {
    std::string map = "yard";
    MatchMode mode = MatchMode::Tdm;
    int winScore = 20;
    int bots = 10;  // unless the map layout or OverrideBotCount says otherwise
    float openingSeconds = 2.0f;
};

// The front end's index of a mode (0..5) and the name the headless summary gives it.
int ModeIndex(MatchMode mode);
const char* ModeName(MatchMode mode);

class MatchScene {
public:
    // Scene name of the team deathmatch, the scene the front end starts for mode index 0.
    static constexpr const char* kTeamDeathmatch = "tdm";
    static constexpr const char* kDemolition = "demolition";
    static constexpr const char* kDeathmatch = "deathmatch";
    static constexpr const char* kTrain = "train";
    static constexpr const char* kZone = "zone";
    // Bullets in each side's ring, and their physics layer (after the hero's own layers).
    static constexpr int kBotBulletsPerSide = 40;
    static constexpr int kBotBulletLayer = 11;

    // The large stress arena that holds a hundred bots.
    static constexpr const char* kArena = "arena";

    static void Build(Scene& scene, const MatchSceneSettings& settings);
    // Why a match of `mode` cannot be played on `layout` (read from `file`): "<file>: <field>
    // <what it needs>", naming the first thing missing; nullopt when it can. A team match draws
    // each side from its own spawn list, a free-for-all match from "spawn" (whose last point is
    // kept free), the payload needs its track and the capture zone its zone.
    static std::optional<std::string> Unplayable(const MapLayout& layout, const std::string& file, MatchMode mode);
    // Bots every match asks for from now on, over the map's and the scene's own count (the
    // --bots option); nullopt gives the choice back to them.
    static void OverrideBotCount(std::optional<int> bots);
    // What a match on `layout` with `settings` asks for.
    static int BotCount(const MapLayout& layout, const MatchSceneSettings& settings);
    static void Register(SceneManager& scenes);
};

}  // namespace hf
