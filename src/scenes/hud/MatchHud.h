#pragma once
// The in-match HUD of a map scene, on the 1920x1080 reference canvas: the player's card (name,
// kills/deaths) with the kill feed under it, the team scores with the target, the clock and the
// demolition count, the kill-streak and killed-by banners, and the scoreboard window in the
// middle, shown while Tab is held. The canvas's HudLayout places the card, the panels and the
// banners for the screen's shape and the HUD scale (see HudLayout.h).
//
// The caller wires the scoreboard into the pool, the spawner and the player.
namespace hf {

class Scene;
class UI;
class Scoreboard;
class Player;
class UltiManager;
class BagThrower;

class MatchHud {
public:
    // Scoreboard rows per side: the team deathmatch fields five bots a side (the player
    // makes the fifth blue one); one spare row each.
    static constexpr int kRowsPerSide = 6;
    static constexpr float kEliminatedTime = 1.6f;  // seconds a kill feed entry stays
    static constexpr float kReviveTime = 4.0f;      // seconds the killed-by banner stays
    static constexpr float kHitPopupTime = 0.8f;    // seconds a given-damage popup stays
    // Follows the eliminated bot's name in its kill feed entry.
    static constexpr const char* kEliminatedSentence = " was eliminated";

    struct Parts {
        UI& ui;
        Scoreboard& scoreboard;
    };

    static Parts Build(Scene& scene);

    // The hero's own part of the HUD, once the hero exists: the health bar at the bottom centre
    // ("136 / 150" on the front and trailing bars, the ammunition gauge with its count, heal
    // overlay), the ultimate button with its
    // radial charge and the bag button at the lower right, the overheat ring round the
    // crosshair, floating damage numbers, the combo counter, the first-kill banner, the damage
    // flash and the hit-direction arrow, and the haptics. `bag` may be null (no bag button).
    static void BuildHeroHud(UI& ui, Player& player, UltiManager& ulti, BagThrower* bag);

    static constexpr float kComboTime = 4.0f;  // seconds between eliminations of one combo
};

}  // namespace hf
