#pragma once
// The pause menu of a match: a MenuManager on its own object (it runs while the match is
// paused), a pause button among the touch controls, and the screen itself, made the first
// time the match pauses: RESUME, SETTINGS (the settings screen over the match) and LEAVE
// MATCH (back to the menu, no rewards). Also puts the player's listener under the "sound"
// setting from the start of the match. Call it inside the match scene's build, after the HUD
// and the touch controls exist.
namespace hf {

class GameObject;
class MenuManager;
class Player;
class UI;

class PauseScreen {
public:
    static constexpr int kSortingOrder = 50;  // above the HUD and the results screen
    static constexpr float kButtonSize = 110.0f;

    // `touchControls`: parent of the on-screen controls (shown in touch play only).
    static MenuManager& Build(UI& ui, Player& player, GameObject* touchControls);
};

}  // namespace hf
