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
    // Reference pixels (see ScreenCanvas): the result banner across the middle of the screen,
    // and the panel at the left edge, short enough to leave a margin on a 19.5:9 phone.
    static constexpr float kBannerWidth = 1920.0f;
    static constexpr float kBannerHeight = 200.0f;
    static constexpr float kContentWidth = 780.0f;
    static constexpr float kContentHeight = 860.0f;

    // Builds the screen and the podium in `scene` and wires them into `ui`, whose `player`
    // must be set (its object is what the results hide).
    static void Build(Scene& scene, UI& ui);
};

}  // namespace hf
