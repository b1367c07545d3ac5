#pragma once
// Moves its object along the navigation mesh toward a destination, at `speed`, turning toward
// its heading at `angularSpeed`. NavigationService moves agents once a frame after Update (in
// the animation phase), so Update sees where the previous frame left them. Agents avoid each
// other. Moving the object by hand places the agent there (the nearest point on the mesh)
// and it carries on toward its destination.
//
// Units: units, units/s, units/s², degrees/s.
#include <cstdint>
#include <limits>

#include "platform/core/Component.h"

namespace hf {

namespace nav {
class NavImpl;
}

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshAgent final : public Component {
public:
    ~NavMeshAgent() override;

    // Heads for the point of the mesh nearest `target`; an unreachable target sends the agent
    // to the reachable point closest to it (pathStatus() then reads PathPartial). Returns false
    // while the agent is not on a mesh (it heads off once a mesh is built under it).
    bool SetDestination(const Vector3& target);
    // The point being headed for (on the mesh), or the last target asked for.
    Vector3 destination() const { return destination_; }
    // Forgets the destination and stops.
    void ResetPath();

    float speed() const { return speed_; }
    void SetSpeed(float speed);  // 0 stops the agent where it is
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond);
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float a);
    // Arrives (stops, keeping its path and remainingDistance) this close to the destination,
    // or 0.05 when that is more.
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float d);
    // Zero or less: the mesh's agent radius and height.
    float radius() const;
    void SetRadius(float r);
    float height() const;
    void SetHeight(float h);
    // Height of the object's origin above the mesh surface.
    float baseOffset() const { return baseOffset_; }
    void SetBaseOffset(float offset);
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool on) { updateRotation_ = on; }

    // Keeps the path but does not move while stopped.
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped);

    // Length of the path still to go; infinity while no path is known (none asked for, or
    // still being computed).
    float remainingDistance() const;
    // Whether remainingDistance() < distance. While the destination is farther than that as the
    // crow flies it answers without walking the path, so an every-frame arrival check is cheap.
    bool RemainingDistanceBelow(float distance) const;
    bool pathPending() const { return pathPending_; }
    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus pathStatus() const { return pathStatus_; }
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    Vector3 velocity() const { return velocity_; }

    // Puts the agent at the mesh point nearest `position` (within a couple of units); false
    // when there is none. The destination, if any, stays.
    bool Warp(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class nav::NavImpl;
    void ParametersChanged();

    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.0f;
    float height_ = 0.0f;
    float baseOffset_ = 0.0f;
    bool updateRotation_ = true;
    bool isStopped_ = false;

    // Kept by the navigation world.
    bool registered_ = false;
    int crowdIndex_ = -1;
    bool hasDestination_ = false;
    bool arrived_ = false;
    Vector3 destination_{0.0f};
    mutable float remainingDistance_ = std::numeric_limits<float>::infinity();
    // Far from its destination an agent's path length is measured only when asked: stale means
    // remainingDistance_ waits for that measure, and remainingAtLeast_ bounds it from below.
    mutable bool remainingStale_ = false;
    float remainingAtLeast_ = 0.0f;
    bool pathPending_ = false;
    bool hasPath_ = false;
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
    Vector3 velocity_{0.0f};
    uint64_t syncedVersion_ = 0;
    bool parametersDirty_ = true;
    bool finalApproach_ = false;
    bool warnedOffMesh_ = false;
};

}  // namespace hf
