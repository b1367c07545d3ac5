/*
 * Gives a component access to its object and scene, and tracks whether it is live. Most calls pass
 * through gameObject_, which is null until the component is attached, so a constructor must not
 * use them. Routines are filed in the scene under this component's id.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace hf {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    RefreshLive();
}

void Component::RefreshLive() {
    const bool shouldLive = enabled_ && awoken_ && !destroyed_ && gameObject_->activeInHierarchy();
    if (shouldLive == live_) return;
    // Stored before the callback, so an OnEnable that disables its own component sees the new
    // state and gets a matching OnDisable.
    live_ = shouldLive;
    if (live_) {
        OnEnable();
    } else {
        OnDisable();
    }
    scene().Relist(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The enabled flag is not checked: a disabled component on an active object can still start
    // routines.
    if (!gameObject_->activeInHierarchy() || destroyed_) {
        Log::Warning("Routine not started: '" + gameObject_->name() + "' is inactive");
        return {};
    }
    return scene().routines().Start(id(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    scene().routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { scene().routines().StopOwnedBy(id()); }

// The old routine is stopped even if the new one is refused, which leaves an empty handle in the
// slot.
void Component::RestartRoutine(RoutineHandle& slot, Routine routine) {
    StopRoutine(slot);
    slot = StartRoutine(std::move(routine));
}

bool Component::IsRoutineRunning(RoutineHandle handle) const { return scene().routines().IsRunning(handle); }

GameObject& Component::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) const {
    return scene().Instantiate(prefab, position, rotation, parent);
}

// Uses the target's scene, which need not be this component's own.
void Component::Destroy(GameObject& object, float delay) const { object.scene().Destroy(object, delay); }
void Component::Destroy(Component& component, float delay) const { component.scene().Destroy(component, delay); }

}  // namespace hf
