/*
 * Holds an agent's parameters and passes its movement requests to the scene's NavImpl, which
 * writes the results back into the private fields. Setters for values the crowd copies only mark
 * them dirty, and the next update hands them over together.
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/nav/detour/NavImpl.h"

namespace hf {

NavMeshAgent::~NavMeshAgent() {
    // Covers an agent destroyed while still enabled, so the world keeps no pointer to it.
    if (registered_) OnDisable();
}

void NavMeshAgent::OnEnable() { NavMeshWorld::Of(scene()).Register(*this); }

void NavMeshAgent::OnDisable() {
    // Looks for the world without creating one, as Of would.
    if (auto* world = scene().findExtension<NavMeshWorld>()) world->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    hasDestination_ = true;
    // The target is already stored, so an agent not yet registered is sent there when it is placed
    // on a mesh.
    if (!registered_) return false;
    return NavMeshWorld::Of(scene()).impl().RequestMove(*this);
}

void NavMeshAgent::ResetPath() {
    if (registered_) {
        NavMeshWorld::Of(scene()).impl().Reset(*this);
    } else {
        hasDestination_ = false;
    }
}

float NavMeshAgent::remainingDistance() const {
    // The stale length is measured on the first call and kept, so further calls in the same frame
    // do not walk the path again.
    if (remainingStale_) NavMeshWorld::Of(scene()).impl().MeasureRemaining(const_cast<NavMeshAgent&>(*this));
    return remainingDistance_;
}

bool NavMeshAgent::RemainingDistanceBelow(float distance) const {
    // With a lower bound of 12 and a distance of 1.5 the answer is false without a measure; a
    // bound of 1 proves nothing, so the path is walked.
    if (remainingStale_ && remainingAtLeast_ >= distance) return false;
    return remainingDistance() < distance;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!registered_) return false;
    return NavMeshWorld::Of(scene()).impl().Warp(*this, position);
}

void NavMeshAgent::ParametersChanged() { parametersDirty_ = true; }

void NavMeshAgent::SetSpeed(float speed) {
    speed_ = std::max(speed, 0.0f);
    ParametersChanged();
}

// Not marked dirty: turning is done by NavImpl after the crowd update and reads this value
// directly.
void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = std::max(degreesPerSecond, 0.0f); }

void NavMeshAgent::SetAcceleration(float a) {
    acceleration_ = std::max(a, 0.0f);
    ParametersChanged();
}

void NavMeshAgent::SetStoppingDistance(float d) { stoppingDistance_ = std::max(d, 0.0f); }

float NavMeshAgent::radius() const {
    if (radius_ > 0.0f) return radius_;
    auto* world = scene().findExtension<NavMeshWorld>();
    return world ? world->settings().agentRadius : NavMeshSettings{}.agentRadius;
}

void NavMeshAgent::SetRadius(float r) {
    radius_ = r;
    ParametersChanged();
}

float NavMeshAgent::height() const {
    if (height_ > 0.0f) return height_;
    auto* world = scene().findExtension<NavMeshWorld>();
    return world ? world->settings().agentHeight : NavMeshSettings{}.agentHeight;
}

void NavMeshAgent::SetHeight(float h) {
    height_ = h;
    ParametersChanged();
}

void NavMeshAgent::SetBaseOffset(float offset) { baseOffset_ = offset; }

void NavMeshAgent::SetIsStopped(bool stopped) {
    isStopped_ = stopped;
    ParametersChanged();
}

}  // namespace hf
