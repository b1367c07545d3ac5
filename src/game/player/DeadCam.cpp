/*
 * Trails the target by easing toward an offset point and then turning to face it; separate calls
 * switch a list of objects off and on.
 */
#include "game/player/DeadCam.h"

#include "game/player/Player.h"
#include "platform/core/Time.h"

namespace hf {

void DeadCam::Awake() {
    if (enableDynamicObjects && player) player->deadCamScript = this;
}

void DeadCam::Update() {
    if (!target) return;
    const float t = Mathf::Clamp01(speed * Time::deltaTime());
    const Vector3 goal = target->transform().position() + offset;
    transform().SetPosition(Vec3::Lerp(transform().position(), goal, t));
    // A camera sitting on the target has no direction to look in, so it keeps its rotation for
    // that frame.
    if (Vec3::Distance(transform().position(), target->transform().position()) > 1e-4f) {
        transform().LookAt(target->transform().position());
    }
}

void DeadCam::HideDynamicObjects() { SetDynamicObjects(false); }
void DeadCam::ShowDynamicObjects() { SetDynamicObjects(true); }

void DeadCam::SetDynamicObjects(bool on) {
    for (auto& obj : dynamicObjects) {
        if (obj) obj->SetActive(on);
    }
}

}  // namespace hf
