#pragma once
// The navigation state of one scene: its navigation mesh (built with Recast from the scene's
// static colliders), path queries and the agents moving on it. Created on first use and
// destroyed with the scene. Game code usually goes through the NavMesh facade (active scene).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSettings.h"

namespace hf {

namespace nav {
class NavImpl;
}

struct NavMeshHit {
    Vector3 position{0.0f};
    float distance = 0.0f;
    bool hit = false;
};

class NavMeshWorld final : public SceneExtension {
public:
    NavMeshWorld();
    ~NavMeshWorld() override;

    static NavMeshWorld& Of(Scene& scene);

    NavMeshSettings& settings() { return settings_; }
    const NavMeshSettings& settings() const { return settings_; }

    // Builds the mesh from the scene's static solid colliders on settings().layers: colliders
    // that are not triggers, not character controllers, have no Rigidbody and do not belong
    // to an agent's object or its descendants. A face is floor when it faces up no steeper than
    // agentMaxSlope and has agentHeight of clearance; everything else is an obstacle. Replaces
    // an earlier mesh (agents are put back on the new one). Logs "NavMesh built in N ms (...)".
    // False (and no mesh) when there is no such geometry or nothing walkable.
    bool Build(Scene& scene);
    bool isBuilt() const;
    int polygonCount() const;

    // The mesh point nearest `source` within maxDistance.
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const;
    // Corners of the path from `from` to `to`, both snapped to the mesh; partial when `to` is
    // not reachable (the path ends at the reachable point nearest it).
    NavMeshPathStatus CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const;

    // Moves every agent by `dt` seconds (NavigationService, once a frame).
    void UpdateAgents(float dt);

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    nav::NavImpl& impl() const { return *impl_; }

private:
    NavMeshSettings settings_;
    std::unique_ptr<nav::NavImpl> impl_;
};

}  // namespace hf
