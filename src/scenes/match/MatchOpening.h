#pragma once
// The opening of a map scene, for the match's GameFlowManager: the first-person camera flies
// down from above the arena into the hero's eyes (the camera's own animation, removed when
// play begins), a title card over the HUD names the mode and the map until then (the final
// canvas, made transparent), and a "FIGHT!" banner pops when play begins (the HUD animation's
// bool "start").
#include <string>

namespace hf {

class GameFlowManager;
class Player;
class UI;

class MatchOpening {
public:
    // Local offset of the camera above and behind the hero where the opening starts.
    static constexpr float kRise = 16.0f;
    static constexpr float kBack = 14.0f;
    static constexpr float kPitch = 42.0f;  // degrees, looking down

    // `title` and `hint` are the title card's two lines.
    static void Build(GameFlowManager& flow, Player& player, UI& ui, float seconds, const std::string& title,
                      const std::string& hint);
};

}  // namespace hf
