/*
 * Turns the object's position and rotation by one shared per-frame quaternion, then eases the
 * camera toward an offset from the position just set.
 */
#include "game/frontend/MenuCam.h"

#include "platform/core/Time.h"

namespace hf {

void MenuCam::Update() {
    if (!rotate || !player) return;
    Transform& t = transform();
    const Vector3 pivot{player->position().x, t.position().y, player->position().z};
    const Quaternion turn = Quat::AngleAxis(speed * Time::deltaTime(), Vec3::right);
    t.SetPositionAndRotation(pivot + turn * (t.position() - pivot), turn * t.rotation());
    if (!cameraObject) return;
    Transform& c = cameraObject->transform();
    const Vector3 goal = t.position() + Vector3(0.0f, 7.0f, -8.0f);
    // The clamp keeps a long frame from overshooting the goal; at 0.02 s the step is 0.008 of the
    // remaining gap.
    c.SetPosition(Vec3::Lerp(c.position(), goal, Mathf::Clamp(0.4f * Time::deltaTime(), 0.0f, 1.0f)));
}

}  // namespace hf
