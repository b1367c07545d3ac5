#pragma once
// The one-time controls setup of a match: on its first frame it switches the hero between
// touch play (`pc_mode` false: auto-shoot drives the trigger, the look pad and the on-screen
// stick drive the view and the body, the mouse fire button is off) and desktop play (`pc_mode`
// true: the keyboard, mouse and gamepad drive everything and touch input is ignored). Place it
// on an object that is active in both modes. Any unset reference is skipped.
#include "platform/core/Component.h"

namespace hf {

class PlayerInputHandler;
class AutoShoot;
class PlayerCharacterController;
class PlayerWeaponsManager;

class ControlsManager : public Component {
public:
    PlayerInputHandler* inputHandler = nullptr;
    AutoShoot* autoShoot = nullptr;
    PlayerCharacterController* controller = nullptr;
    PlayerWeaponsManager* weaponManager = nullptr;
    bool pc_mode = false;
    bool update_ = false;

    void Start() override;
    void Update() override;

private:
    void Apply();
};

}  // namespace hf
