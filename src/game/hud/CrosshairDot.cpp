/*
 * Eases the dot's scale toward a rest vector built once at start, so a later change to `normal`
 * has no effect on it.
 */
#include "game/hud/CrosshairDot.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace hf {

void CrosshairDot::Start() { normalScale_ = Vector3(normal, normal, normal); }

void CrosshairDot::Update() {
    Transform* t = dot.Get();
    if (!t) return;
    const float step = Mathf::Clamp01(speed * Time::deltaTime());
    t->SetLocalScale(Vec3::Lerp(t->localScale(), normalScale_, step));
    // Follows the easing so that the frame taking the shot shows the full `shoot` scale.
    if (shootEffect) {
        t->SetLocalScale(Vector3(shoot, shoot, shoot));
        shootEffect = false;
    }
}

}  // namespace hf
