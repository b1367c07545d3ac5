#include "platform/anim/AnimationService.h"

#include "platform/anim/Animator.h"
#include "platform/anim/RigLayer.h"
#include "platform/core/LiveComponents.h"
#include "platform/core/Profiler.h"
#include "platform/core/Scene.h"

namespace hf {

namespace {

bool Takes(const Component& c) { return c.isActiveAndEnabled() && !c.destroyRequested(); }

template <class T>
void Snapshot(const Scene& scene, std::vector<T*>& out) {
    out.clear();
    if (const auto* list = LiveComponents<T>::Find(scene)) list->Snapshot(out);
}

}  // namespace

void AnimationService::Animate(Scene& scene, float dt) {
    HF_PROFILE_SCOPE("animation");
    // Snapshots: an event callback may create, enable, disable or destroy animators;
    // destruction is deferred, and each one is checked again right before it runs.
    Snapshot(scene, animators_);
    for (Animator* a : animators_) {
        if (Takes(*a)) a->Advance(dt);
    }
    Snapshot(scene, rigs_);
    for (RigLayer* r : rigs_) {
        if (Takes(*r)) r->Apply();
    }
}

}  // namespace hf
