/*
 * Eases `obj` toward a uniform scale; the target is chosen anew only when `update_` is raised, so
 * changing `animationActive` alone has no effect.
 */
#include "game/weapons/ReloadUI.h"

#include "platform/core/Time.h"

namespace hf {

void ReloadUI::Start() { target_ = deactiveScale; }

void ReloadUI::Update() {
    if (update_) {
        target_ = animationActive ? activeScale : deactiveScale;
        update_ = false;
    }
    if (!obj) return;
    Transform& t = obj->transform();
    if (t.localScale().x != target_) {
        t.SetLocalScale(Vec3::Ease(t.localScale(), Vector3(target_), scaleSpeed, Time::deltaTime()));
    }
}

}  // namespace hf
