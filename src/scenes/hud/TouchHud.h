#pragma once
// The on-screen controls of touch play, built under the match HUD canvas: the movement stick
// in the lower left, a look pad over the right half, and FIRE in the lower right with AIM, jump,
// crouch and gun change round it (each with pressed and released visuals; the HudLayout of the
// canvas places and sizes them), wired to the hero's movement controller, weapon manager, input
// handler and auto-shoot. A ControlsManager (on its own object, active
// in both modes) switches the hero to touch play when Input::touchSupported() at build time
// and to desktop play otherwise; the controls themselves are shown only in touch play.
//
// The controls are the first child of the canvas, so every other HUD element is drawn and
// hit above them: HUD buttons keep their taps, and full-screen HUD overlays must not be
// raycast targets. Call it inside a scene build, after the hero and the HUD canvas exist.
namespace hf {

class Component;
class GameObject;
class Player;
class Joystick;
class TouchController;
class TouchButton;
class ControlsManager;

class TouchHud {
public:
    // Reference pixels of the 1920 x 1080 HUD canvas.
    // Diameters at HUD scale 100 (the layout keeps every button at least 56 points across).
    static constexpr float kStickSize = 300.0f;
    static constexpr float kFireSize = 210.0f;
    static constexpr float kAimSize = 130.0f;
    static constexpr float kMoveSize = 130.0f;  // jump and crouch
    static constexpr float kGunChangeSize = 120.0f;
    // Look gains of the pad (with the stored sensitivity) and degrees of view per look unit.
    static constexpr float kBaseSens = 0.05f;
    static constexpr float kIndexSens = 0.02f;
    static constexpr float kXMultiplier = 1.5f;
    static constexpr float kTouchRotationSpeed = 0.5f;

    struct Controls {
        GameObject* root = nullptr;  // parent of every on-screen control
        Joystick* joystick = nullptr;
        TouchController* lookPad = nullptr;
        TouchButton* fire = nullptr;
        TouchButton* aim = nullptr;
        TouchButton* jump = nullptr;
        TouchButton* crouch = nullptr;
        TouchButton* gunChange = nullptr;
        ControlsManager* controls = nullptr;
    };

    // `hudCanvas`: any component on the HUD canvas object.
    static Controls Build(Component& hudCanvas, Player& player);
};

}  // namespace hf
