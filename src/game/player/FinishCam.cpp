/*
 * Disables the camera on its own object, if there is one.
 */
#include "game/player/FinishCam.h"

#include "platform/render/Camera.h"

namespace hf {

void FinishCam::Start() {
    if (auto* camera = GetComponent<Camera>()) camera->SetEnabled(false);
}

}  // namespace hf
