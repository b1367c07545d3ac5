#include "game/player/ControlsManager.h"

#include "game/player/AutoShoot.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/PlayerInputHandler.h"
#include "game/weapons/PlayerWeaponsManager.h"

namespace hf {

void ControlsManager::Start() { update_ = true; }

// On the first frame, so every component it switches has started with its own defaults.
void ControlsManager::Update() {
    if (!update_) return;
    Apply();
    update_ = false;
}

void ControlsManager::Apply() {
    // Touch play takes the trigger from auto-shoot (or the fire button); no automatic aiming.
    if (autoShoot) autoShoot->SetState(!pc_mode);
    if (weaponManager) weaponManager->pc_mode = pc_mode;
    if (inputHandler) inputHandler->enableMouse = pc_mode;
    if (controller) controller->enableTouch = !pc_mode;
}

}  // namespace hf
