/*
 * Eases the camera in local space once `move` is set; nothing here clears it, so easing continues
 * after arrival.
 */
#include "game/hud/PodiumCam.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace hf {

void PodiumCam::Update() {
    if (!move) return;
    const float t = Mathf::Clamp01(speed * Time::deltaTime());
    transform().SetLocalPosition(Vec3::Lerp(transform().localPosition(), targetPos, t));
}

void PodiumCam::StartMove() { move = true; }

}  // namespace hf
