#pragma once
// The tutorial scene "tutorial1" on the training ground (content/maps/training.json): the hero
// at the player start with the match HUD (no scores or clock), the objective box at the top
// centre with its counter, one hint panel per objective at the left, a skip button, the
// marked points and three waves of standing bots, and the completion screen.
//
// The map's point sets name the tutorial's parts: "objective_N" are the points that complete
// objective N (two or more in one set are alternatives: reaching one uses up the others), and
// "wave_1", "wave_2", "wave_3" are where the bots of each wave stand (the first from the start,
// the others hidden until the wave before them is down).
#include <string>
#include <vector>

namespace hf {

class Scene;
class SceneManager;

class TutorialScene {
public:
    static constexpr const char* kName = "tutorial1";
    static constexpr const char* kMap = "training";
    static constexpr int kWaves = 3;
    // What the tutorial bots are called: over their health bar and in the kill feed.
    static constexpr const char* kBotName = "Target";

    // The objective texts, in order, and the hint under each.
    static const std::vector<std::string>& Tasks();
    static const std::vector<std::string>& Hints();

    static void Build(Scene& scene);
    static void Register(SceneManager& scenes);
};

}  // namespace hf
