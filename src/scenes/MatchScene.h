#pragma once
// The match scenes: a map layout from content/maps, the match controller with its mode, the
// bot spawner with one template per hero, the local hero at the player start and the HUD.
#include <string>

namespace hf {

class Scene;
class SceneManager;

enum class MatchMode { Tdm, Demolition };

struct MatchSceneSettings {
    std::string map = "yard";
    MatchMode mode = MatchMode::Tdm;
    int winScore = 20;
    int bots = 10;
    float openingSeconds = 2.0f;
};

class MatchScene {
public:
    // Scene name of the team deathmatch, the scene the front end starts for mode index 0.
    static constexpr const char* kTeamDeathmatch = "tdm";
    // Bullets in each side's ring, and their physics layer (after the hero's own layers).
    static constexpr int kBotBulletsPerSide = 40;
    static constexpr int kBotBulletLayer = 11;

    static void Build(Scene& scene, const MatchSceneSettings& settings);
    static void Register(SceneManager& scenes);
};

}  // namespace hf
