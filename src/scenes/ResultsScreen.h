#pragma once
// The end of a match scene: the win and loss banners, the results panel (result mark, kills and
// deaths, the prizes and win streak, the medal, and the reward / play again / menu buttons), the
// rewards manager with the scene's Currency, and the hero podium far above the arena with its
// own camera. Everything starts hidden; the HUD's end of the match brings it up.
namespace hf {

class Scene;
class UI;

class ResultsScreen {
public:
    // Seconds between the result banner and the results panel.
    static constexpr float kEndDelay = 3.0f;
    // The podium stands this far above the map, out of sight of the arena.
    static constexpr float kPodiumHeight = 400.0f;

    // Builds the screen and the podium in `scene` and wires them into `ui`, whose `player`
    // must be set (its object is what the results hide).
    static void Build(Scene& scene, UI& ui);
};

}  // namespace hf
