#pragma once
// The match scenes: a map layout from content/maps, the match controller with its mode, the
// bot spawner with one template per hero, the local hero at the player start and the HUD.
#include <optional>
#include <string>

namespace hf {

class Scene;
class SceneManager;
struct MapLayout;

enum class MatchMode { Tdm, Demolition };

struct MatchSceneSettings {
    std::string map = "yard";
    MatchMode mode = MatchMode::Tdm;
    int winScore = 20;
    int bots = 10;  // unless the map layout or OverrideBotCount says otherwise
    float openingSeconds = 2.0f;
};

class MatchScene {
public:
    // Scene name of the team deathmatch, the scene the front end starts for mode index 0.
    static constexpr const char* kTeamDeathmatch = "tdm";
    // Bullets in each side's ring, and their physics layer (after the hero's own layers).
    static constexpr int kBotBulletsPerSide = 40;
    static constexpr int kBotBulletLayer = 11;

    // The large stress arena that holds a hundred bots.
    static constexpr const char* kArena = "arena";

    static void Build(Scene& scene, const MatchSceneSettings& settings);
    // Bots every match asks for from now on, over the map's and the scene's own count (the
    // --bots option); nullopt gives the choice back to them.
    static void OverrideBotCount(std::optional<int> bots);
    // What a match on `layout` with `settings` asks for.
    static int BotCount(const MapLayout& layout, const MatchSceneSettings& settings);
    static void Register(SceneManager& scenes);
};

}  // namespace hf
