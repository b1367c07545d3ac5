#include "platform/anim/AnimationService.h"

#include "platform/anim/Animator.h"
#include "platform/anim/RigLayer.h"
#include "platform/core/Scene.h"

namespace hf {

namespace {

bool Takes(const Component& c) { return c.isActiveAndEnabled() && !c.destroyRequested(); }

}  // namespace

void AnimationService::Animate(Scene& scene, float dt) {
    // Snapshots: an event callback may create or destroy animators; destruction is deferred,
    // and each one is checked again right before it runs.
    for (Animator* a : scene.FindObjectsOfType<Animator>()) {
        if (Takes(*a)) a->Advance(dt);
    }
    for (RigLayer* r : scene.FindObjectsOfType<RigLayer>()) {
        if (Takes(*r)) r->Apply();
    }
}

}  // namespace hf
