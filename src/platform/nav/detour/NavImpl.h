#pragma once
// The Detour side of a scene's navigation: the mesh, its queries and the crowd that moves the
// agents. Internal to the navigation layer.
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "platform/nav/NavMeshWorld.h"
#include "platform/nav/detour/RecastBuilder.h"

namespace hf::nav {

// Detour creates these objects with its own allocator, so each must go back through its matching
// free function and not through delete.
struct DetourFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

class NavImpl {
public:
    explicit NavImpl(const NavMeshSettings& settings) : settings_(settings) {}
    ~NavImpl();
    NavImpl(const NavImpl&) = delete;
    NavImpl& operator=(const NavImpl&) = delete;

    bool Build(Scene& scene);
    bool built() const { return mesh_ != nullptr; }
    int polygons() const { return polygons_; }

    bool Sample(const Vector3& source, float maxDistance, NavMeshHit& hit) const;
    NavMeshPathStatus Path(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const;

    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    bool RequestMove(NavMeshAgent& agent);
    void Reset(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const Vector3& position);
    void Update(float dt);
    // Measures the path length an agent left for later (see NavMeshAgent::remainingDistance).
    void MeasureRemaining(NavMeshAgent& agent);

    float DefaultRadius() const { return settings_.agentRadius; }
    float DefaultHeight() const { return settings_.agentHeight; }

private:
    // Detour takes `data` over; on failure it is freed and no mesh is left.
    bool InitMesh(NavMeshData& data);
    // Where built meshes are kept: "navmesh" in the data folder (none without one).
    std::string CacheFolder() const;
    bool Nearest(const Vector3& p, const Vector3& halfExtents, dtPolyRef& ref, Vector3& point) const;
    bool NearestAnywhere(const Vector3& p, dtPolyRef& ref, Vector3& point) const;
    void Place(NavMeshAgent& agent);
    void Unplace(NavMeshAgent& agent);
    dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent) const;
    void SyncIn(NavMeshAgent& agent);
    void SyncOut(NavMeshAgent& agent, float dt);
    void UpdatePathState(NavMeshAgent& agent, const dtCrowdAgent& ag);
    float Remaining(const dtCrowdAgent& ag) const;
    void Halt(NavMeshAgent& agent);

    // A reference, not a copy: the settings must outlive this object, and a later change to them
    // shows at once in DefaultRadius and DefaultHeight.
    const NavMeshSettings& settings_;
    // Members are destroyed in reverse order, so the crowd and the query go before the mesh they
    // work on.
    std::unique_ptr<dtNavMesh, DetourFree> mesh_;
    std::unique_ptr<dtNavMeshQuery, DetourFree> query_;
    std::unique_ptr<dtCrowd, DetourFree> crowd_;
    dtQueryFilter filter_;
    int polygons_ = 0;
    Vector3 boundsMin_{0.0f}, boundsMax_{0.0f};
    // Not owned, so an agent must not be destroyed while it is still listed here.
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace hf::nav
