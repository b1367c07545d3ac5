#pragma once
// The crosshair of a match HUD: four short bars around the centre of the screen, the dot in
// the middle that pulses on every shot (CrosshairDot), and the hit marker, a cross of
// diagonal bars that ShootEffects shows for a second whenever a player bullet lands. Nothing
// of it catches pointers, so touch controls beneath stay usable. Call it inside a scene
// build.
namespace hf {

class Component;
class GameObject;
class CrosshairDot;
class ShootEffects;

struct CrosshairParts {
    GameObject* root = nullptr;
    CrosshairDot* dot = nullptr;
    ShootEffects* hitMarker = nullptr;  // its `crosshair` is the marker object, hidden at first
};

class CrosshairHud {
public:
    // Builds the crosshair centred under `canvas` (any component on the HUD canvas object).
    static CrosshairParts Build(Component& canvas);
};

}  // namespace hf
