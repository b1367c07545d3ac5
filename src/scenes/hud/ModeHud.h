#pragma once
// The HUD panels of the free-for-all and payload modes, on the match HUD's canvas (the team
// deathmatch and demolition panels are MatchHud's):
// - deathmatch: the player's score and the best bot score either side of the countdown, on a
//   background that is gold while the player leads or ties and grey while a bot leads;
// - payload: the blue progress bar, the countdown and the red progress bar;
// - capture zone: under the team scores and the clock, the members of each side inside the zone
//   either side of a state line, on the colour of the side that holds it.
// Each panel is a child of the canvas that the match controller shows for its mode.
namespace hf {

class Canvas;
class DeathMatchController;
class TrainPanel;
class ConquerManager;
class GameObject;

class ModeHud {
public:
    static GameObject& BuildDeathmatch(Canvas& canvas, DeathMatchController& dm);
    // The panel object carries the TrainPanel.
    static TrainPanel& BuildTrain(Canvas& canvas);
    // Shown for the whole match; the zone refreshes it.
    static void BuildZone(Canvas& canvas, ConquerManager& zone);
};

}  // namespace hf
