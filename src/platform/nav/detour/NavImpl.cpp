/*
 * Builds one scene's Detour navigation mesh, answers nearest-point and path queries on it, and
 * steers the registered agents with a Detour crowd. Build collects geometry, loads or builds the
 * mesh data, creates the query and crowd over it, then places the known agents. Each Update copies
 * hand-made changes into the crowd, advances it, and copies positions, velocities and path state
 * back out. An agent's crowdIndex_ ties it to its crowd slot, with -1 meaning off the mesh. A path
 * length may be left unmeasured until needed, so it has to be settled before the slot or crowd it
 * depends on goes away.
 */
#include "platform/nav/detour/NavImpl.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/nav/detour/NavGeometry.h"
#include "platform/nav/detour/NavMeshCache.h"
#include "platform/nav/detour/RecastBuilder.h"

namespace hf::nav {
namespace {

constexpr int kMaxQueryNodes = 4096;
// A route through more polygons than this is cut off, and Path then reports it as partial.
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 64;
// An agent this close to its destination (or its stopping distance) has arrived.
constexpr float kArrivalDistance = 0.05f;
// Subtracted from the straight-line distance in UpdatePathState before that distance is used as a
// lower bound.
constexpr float kRemainingSlack = 0.5f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Within this many radii of its destination an agent stops avoiding others.
constexpr float kFinalApproachRadii = 3.0f;

// Detour takes points as three consecutive floats, so this relies on x, y and z lying next to each
// other in Vector3.
const float* Ptr(const Vector3& v) { return &v.x; }
Vector3 ToVec(const float* p) { return Vector3(p[0], p[1], p[2]); }

// A speed of zero counts as stopped too, so both cases get a zero maximum speed and have their
// velocity cleared.
bool Stopped(const NavMeshAgent& a) { return a.isStopped() || a.speed() <= 0.0f; }

std::string Milliseconds(double ms) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", ms);
    return buf;
}

}  // namespace

NavImpl::~NavImpl() {
    for (NavMeshAgent* a : agents_) {
        // Needs the crowd, which still exists in the destructor body, so an agent that outlives
        // this object keeps a final distance instead of a pending one.
        MeasureRemaining(*a);
        a->crowdIndex_ = -1;
    }
}

bool NavImpl::Build(Scene& scene) {
    const auto start = std::chrono::steady_clock::now();
    const NavGeometry geometry = CollectGeometry(scene, settings_);
    // Agents leave the old crowd first, while their slots and paths can still be read.
    for (NavMeshAgent* a : agents_) Unplace(*a);
    // The crowd and the query both point into the mesh, so the mesh goes last.
    crowd_.reset();
    query_.reset();
    mesh_.reset();
    polygons_ = 0;
    // The earlier mesh is already gone here, so a failed build leaves the scene with no mesh and
    // its agents off it.
    if (geometry.indices.empty()) return false;
    const NavMeshCache cache(CacheFolder());
    const uint64_t key = NavMeshCache::KeyOf(geometry.vertices, geometry.indices, settings_);
    bool cached = false;
    // A stored mesh that Detour rejects is discarded, and the code falls through to a fresh build.
    if (std::optional<NavMeshData> stored = cache.Load(key)) {
        cached = InitMesh(*stored);
        if (!cached) cache.Discard(key, "Detour refused it");
        if (cached) polygons_ = stored->polygons;
    }
    if (!cached) {
        NavMeshData data = BuildNavMeshData(geometry.vertices, geometry.indices, settings_);
        if (!data.data) {
            Log::Warning("NavMesh not built: " + data.error);
            return false;
        }
        if (!InitMesh(data)) {
            Log::Warning("NavMesh not built: Detour refused the mesh data");
            return false;
        }
        polygons_ = data.polygons;
        cache.Store(key, data);  // the mesh owns the data now; it stays valid while it lives
    }
    query_.reset(dtAllocNavMeshQuery());
    crowd_.reset(dtAllocCrowd());
    // The crowd is sized for agents up to twice the mesh's radius: 0.5 gives 1.0, and a radius of
    // 0 still gives 0.2.
    const float maxRadius = std::max(settings_.agentRadius, 0.1f) * 2.0f;
    // A failure here rolls everything back, so a non-null crowd_ implies a usable query_ and
    // mesh_. Other methods rely on this and test only crowd_.
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kMaxQueryNodes)) || !crowd_ ||
        !crowd_->init(std::max(settings_.maxAgents, 1), maxRadius, mesh_.get())) {
        crowd_.reset();
        query_.reset();
        mesh_.reset();
        polygons_ = 0;
        Log::Warning("NavMesh not built: out of memory for queries");
        return false;
    }
    // Profile 0 is the one ParamsOf selects for each agent. The getter returns a const pointer, so
    // the profile is copied, changed and set again.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
    // The mesh is a single tile, so tile 0's bounds are those of the whole mesh; NearestAnywhere
    // uses them. The const cast selects the public getTile overload.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_.get())->getTile(0);
    boundsMin_ = ToVec(tile->header->bmin);
    boundsMax_ = ToVec(tile->header->bmax);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Log::Info(std::string(cached ? "NavMesh loaded from the cache in " : "NavMesh built in ") + Milliseconds(ms) + " ms (" + std::to_string(polygons_) + " polygons from " +
              std::to_string(geometry.colliders) + " colliders)");
    // Placing an agent also requests its path again if it had a destination it had not reached.
    for (NavMeshAgent* a : agents_) Place(*a);
    return true;
}

// On success the mesh owns the buffer and frees it (DT_TILE_FREE_DATA). On failure it is freed
// here and the pointer nulled, so the caller must not use it again.
bool NavImpl::InitMesh(NavMeshData& data) {
    mesh_.reset(dtAllocNavMesh());
    if (mesh_ && dtStatusSucceed(mesh_->init(data.data, data.size, DT_TILE_FREE_DATA))) return true;
    dtFree(data.data);
    data.data = nullptr;
    mesh_.reset();
    return false;
}

std::string NavImpl::CacheFolder() const {
    const std::string& data = Application::persistentDataPath();
    return settings_.cacheMeshes && !data.empty() ? data + "/navmesh" : std::string();
}

bool NavImpl::Nearest(const Vector3& p, const Vector3& halfExtents, dtPolyRef& ref, Vector3& point) const {
    if (!query_) return false;
    ref = 0;
    const dtStatus s = query_->findNearestPoly(Ptr(p), Ptr(halfExtents), &filter_, &ref, &point.x);
    // Detour reports success even when the box holds no polygon, so the reference must be checked
    // as well.
    return dtStatusSucceed(s) && ref != 0;
}

bool NavImpl::NearestAnywhere(const Vector3& p, dtPolyRef& ref, Vector3& point) const {
    // Small boxes come first because they are cheaper to search and suffice for points near the
    // mesh.
    if (Nearest(p, Vector3(2, 4, 2), ref, point) || Nearest(p, Vector3(10, 20, 10), ref, point)) return true;
    // Far off the mesh: a box from the point that covers all of it.
    const Vector3 centre = (boundsMin_ + boundsMax_) * 0.5f, half = (boundsMax_ - boundsMin_) * 0.5f;
    // For a mesh spanning 0 to 100 on x and a point at 300, the half extent is 250 + 50 + 1 = 301,
    // which reaches from -1 to 601 and so covers the mesh.
    return Nearest(p, glm::abs(p - centre) + half + Vector3(1.0f), ref, point);
}

bool NavImpl::Sample(const Vector3& source, float maxDistance, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    dtPolyRef ref;
    Vector3 point;
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!(maxDistance > 0.0f) || !Nearest(source, Vector3(maxDistance), ref, point)) return false;
    const float d = glm::length(point - source);
    // The search area is a box, whose corners lie beyond maxDistance: with a limit of 2, a point
    // offset by (1.5, 0, 1.5) is in the box but about 2.12 away.
    if (d > maxDistance) return false;
    hit = NavMeshHit{point, d, true};
    return true;
}

NavMeshPathStatus NavImpl::Path(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const {
    corners.clear();
    dtPolyRef startRef, endRef;
    Vector3 start, end;
    if (!NearestAnywhere(from, startRef, start) || !NearestAnywhere(to, endRef, end)) return NavMeshPathStatus::PathInvalid;
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    query_->findPath(startRef, endRef, Ptr(start), Ptr(end), &filter_, path, &count, kMaxPathPolys);
    if (count == 0) return NavMeshPathStatus::PathInvalid;
    // The search ends at the polygon nearest the goal when it cannot reach it, so a last polygon
    // other than endRef means a partial path.
    const bool partial = path[count - 1] != endRef;
    // The end must lie on the last polygon of the corridor, so it moves to the point there closest
    // to the requested target.
    if (partial) query_->closestPointOnPoly(path[count - 1], Ptr(to), &end.x, nullptr);
    float straight[kMaxCorners * 3];
    int n = 0;
    query_->findStraightPath(Ptr(start), Ptr(end), path, count, straight, nullptr, nullptr, &n, kMaxCorners);
    for (int i = 0; i < n; ++i) corners.push_back(ToVec(straight + 3 * i));
    return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

void NavImpl::Add(NavMeshAgent& agent) {
    // Registering twice has no effect, which keeps an agent from being updated twice a frame.
    if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
    agents_.push_back(&agent);
    agent.registered_ = true;
    Place(agent);
}

void NavImpl::Remove(NavMeshAgent& agent) {
    Unplace(agent);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
    agent.registered_ = false;
}

// Avoidance keeps agents off the mesh's edges and separation off each other, so near a
// destination on an edge (the nearest reachable point to an unreachable one) or next to
// another agent's they would hold them short: the last stretch goes without both.
bool FinalApproach(const NavMeshAgent& a) { return a.RemainingDistanceBelow(a.radius() * kFinalApproachRadii); }

// Ranges scale with the radius: 0.5 gives a neighbour query range of 6 and a path optimization
// range of 15. A stopped agent stays in the crowd with its path but a maximum speed of 0.
dtCrowdAgentParams NavImpl::ParamsOf(const NavMeshAgent& a) const {
    dtCrowdAgentParams p{};
    p.radius = a.radius();
    p.height = a.height();
    p.maxAcceleration = std::max(a.acceleration(), 0.01f);
    p.maxSpeed = Stopped(a) ? 0.0f : a.speed();
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (!FinalApproach(a)) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = const_cast<NavMeshAgent*>(&a);
    return p;
}

void NavImpl::Place(NavMeshAgent& agent) {
    Transform& t = agent.transform();
    // Recorded even when placement fails, so SyncIn retries an off-mesh agent only after its
    // transform changes, not every frame.
    agent.syncedVersion_ = t.version();
    if (!crowd_ || agent.crowdIndex_ >= 0) return;
    const Vector3 feet = t.position() - Vec3::up * agent.baseOffset();
    // A radius of 0.5 and height of 2 search 1 unit sideways and 2 up and down from the feet.
    const float r = std::max(agent.radius() * 2.0f, 1.0f);
    dtPolyRef ref;
    Vector3 point;
    if (!Nearest(feet, Vector3(r, std::max(agent.height(), 2.0f), r), ref, point)) {
        // Warns once per spell off the mesh; a successful placement rearms the warning.
        if (!agent.warnedOffMesh_) Log::Warning("NavMeshAgent '" + agent.gameObject().name() + "' is not on the navmesh");
        agent.warnedOffMesh_ = true;
        return;
    }
    const dtCrowdAgentParams params = ParamsOf(agent);
    const int index = crowd_->addAgent(Ptr(point), &params);
    // addAgent returns -1 when all maxAgents slots are taken.
    if (index < 0) {
        Log::Warning("NavMeshAgent '" + agent.gameObject().name() + "': more agents than the navmesh allows");
        return;
    }
    agent.crowdIndex_ = index;
    agent.parametersDirty_ = false;
    agent.finalApproach_ = FinalApproach(agent);
    agent.warnedOffMesh_ = false;
    if (agent.hasDestination_ && !agent.arrived_) RequestMove(agent);
}

void NavImpl::Unplace(NavMeshAgent& agent) {
    // The length left for later belongs to the path about to go.
    MeasureRemaining(agent);
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    // The crowd may give the freed slot to another agent, so the old index must not be kept.
    agent.crowdIndex_ = -1;
}

bool NavImpl::RequestMove(NavMeshAgent& agent) {
    // Old path results are cleared before anything can fail, so a refused request does not leave
    // the previous path's distance showing.
    agent.remainingDistance_ = kInfinity;
    agent.remainingStale_ = false;
    agent.hasPath_ = false;
    agent.arrived_ = false;
    if (!crowd_ || agent.crowdIndex_ < 0) return false;
    dtPolyRef ref;
    Vector3 point;
    if (!NearestAnywhere(agent.destination_, ref, point)) return false;
    if (!crowd_->requestMoveTarget(agent.crowdIndex_, ref, Ptr(point))) return false;
    // The destination becomes the mesh point actually headed for, replacing the raw target.
    agent.destination_ = point;
    agent.pathPending_ = true;
    return true;
}

// Requires a crowd and a valid index. Clears the actual, avoidance-adjusted and desired velocities
// together, so none carries the agent on.
void NavImpl::Halt(NavMeshAgent& agent) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    agent.velocity_ = Vector3(0.0f);
}

void NavImpl::Reset(NavMeshAgent& agent) {
    agent.hasDestination_ = false;
    agent.arrived_ = false;
    agent.pathPending_ = false;
    agent.hasPath_ = false;
    agent.remainingDistance_ = kInfinity;
    agent.remainingStale_ = false;
    agent.pathStatus_ = NavMeshPathStatus::PathInvalid;
    // An agent off the mesh has its own state cleared above but has no crowd target to drop.
    if (!crowd_ || agent.crowdIndex_ < 0) return;
    crowd_->resetMoveTarget(agent.crowdIndex_);
    Halt(agent);
}

bool NavImpl::Warp(NavMeshAgent& agent, const Vector3& position) {
    dtPolyRef ref;
    Vector3 point;
    const float r = std::max(agent.radius() * 2.0f, 1.0f);
    // The search comes before any change, so a failed warp leaves the agent where it was.
    if (!Nearest(position, Vector3(r, std::max(agent.height(), 2.0f), r), ref, point)) return false;
    Unplace(agent);
    agent.transform().SetPosition(point + Vec3::up * agent.baseOffset());
    // Takes a new slot at the new position and records the transform version, so SyncIn does not
    // treat the warp as a move by hand.
    Place(agent);
    return agent.crowdIndex_ >= 0;
}

void NavImpl::SyncIn(NavMeshAgent& agent) {
    const Transform& t = agent.transform();
    // SyncOut records the version after its own writes, so a difference here means something else
    // changed the transform.
    if (t.version() != agent.syncedVersion_) {
        // Moved by hand (a respawn): continue from there.
        Unplace(agent);
        Place(agent);
    }
    if (agent.crowdIndex_ < 0) return;
    // Avoidance and separation flags are sent to the crowd only when the agent crosses the
    // final-approach limit, 1.5 units for a radius of 0.5.
    if (FinalApproach(agent) != agent.finalApproach_) {
        agent.finalApproach_ = FinalApproach(agent);
        agent.parametersDirty_ = true;
    }
    if (agent.parametersDirty_) {
        const dtCrowdAgentParams params = ParamsOf(agent);
        crowd_->updateAgentParameters(agent.crowdIndex_, &params);
        agent.parametersDirty_ = false;
    }
    if (Stopped(agent)) Halt(agent);
}

void NavImpl::SyncOut(NavMeshAgent& agent, float dt) {
    if (agent.crowdIndex_ < 0) return;
    const dtCrowdAgent& ag = *crowd_->getAgent(agent.crowdIndex_);
    Transform& t = agent.transform();
    // The crowd update may have written new velocities since SyncIn cleared them.
    if (Stopped(agent)) Halt(agent);
    const Vector3 position = ToVec(ag.npos) + Vec3::up * agent.baseOffset();
    // Skips writes for differences too small to matter, so a resting agent's transform is left
    // alone.
    if (glm::length(position - t.position()) > 1e-6f) t.SetPosition(position);
    agent.velocity_ = ToVec(ag.vel);
    const Vector3 heading(agent.velocity_.x, 0.0f, agent.velocity_.z);
    // Below 0.1 units/s the horizontal direction is too unsteady to turn toward, so the rotation
    // is kept.
    if (agent.updateRotation() && glm::length(heading) > 0.1f) {
        const Quaternion want = Quat::LookRotation(heading, Vec3::up);
        // At 120 degrees/s and a dt of 0.05 the agent turns at most 6 degrees.
        t.SetRotation(Quat::RotateTowards(t.rotation(), want, agent.angularSpeed() * dt));
    }
    agent.syncedVersion_ = t.version();
    UpdatePathState(agent, ag);
}

void NavImpl::UpdatePathState(NavMeshAgent& agent, const dtCrowdAgent& ag) {
    switch (ag.targetState) {
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            agent.pathPending_ = true;
            agent.remainingDistance_ = kInfinity;
            agent.remainingStale_ = false;
            return;
        case DT_CROWDAGENT_TARGET_VALID: break;
        case DT_CROWDAGENT_TARGET_FAILED:
            agent.pathPending_ = false;
            agent.hasPath_ = false;
            agent.pathStatus_ = NavMeshPathStatus::PathInvalid;
            agent.remainingDistance_ = kInfinity;
            agent.remainingStale_ = false;
            return;
        default:  // no target: arrived, stopped by ResetPath, or never sent
            MeasureRemaining(agent);
            return;
    }
    agent.pathPending_ = false;
    agent.hasPath_ = true;
    agent.pathStatus_ = ag.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    const float arrival = std::max(agent.stoppingDistance(), kArrivalDistance);
    // A path is never shorter than the straight line to its end (less a slack for rounding and
    // for an end a little off the target), so far from it the length can wait until asked.
    const float atLeast = glm::length(ToVec(ag.corridor.getTarget()) - ToVec(ag.npos)) - kRemainingSlack;
    // With a stopping distance of 0, a target 10 units off gives a bound of 9.5 and the measuring
    // is put off; it is measured every frame once within about 0.55 units.
    if (atLeast > arrival) {
        agent.remainingStale_ = true;
        agent.remainingAtLeast_ = atLeast;
        return;
    }
    agent.remainingStale_ = false;
    agent.remainingDistance_ = Remaining(ag);
    if (agent.remainingDistance_ <= arrival) {
        // Dropping the target sends later frames to the default case above, which leaves hasPath_
        // and the measured distance as they are.
        crowd_->resetMoveTarget(agent.crowdIndex_);
        Halt(agent);
        agent.arrived_ = true;
    }
}

// Adds up the legs between corners, starting at the agent: from (0, 0, 0) by way of (3, 0, 4) to
// (3, 0, 10) is 5 + 6 = 11.
float NavImpl::Remaining(const dtCrowdAgent& ag) const {
    float straight[kMaxCorners * 3];
    int n = 0;
    query_->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(), ag.corridor.getPathCount(), straight,
                             nullptr, nullptr, &n, kMaxCorners);
    float total = 0.0f;
    Vector3 previous = ToVec(ag.npos);
    for (int i = 0; i < n; ++i) {
        const Vector3 corner = ToVec(straight + 3 * i);
        total += glm::length(corner - previous);
        previous = corner;
    }
    // A path with more corners than fit: the rest as the crow flies.
    if (n == kMaxCorners) total += glm::length(ToVec(ag.corridor.getTarget()) - previous);
    return total;
}

// Does the measuring UpdatePathState put off, at most once per stale mark. Without a crowd slot
// the mark is cleared and the last known distance stays.
void NavImpl::MeasureRemaining(NavMeshAgent& agent) {
    if (!agent.remainingStale_) return;
    agent.remainingStale_ = false;
    if (crowd_ && agent.crowdIndex_ >= 0) agent.remainingDistance_ = Remaining(*crowd_->getAgent(agent.crowdIndex_));
}

void NavImpl::Update(float dt) {
    if (!crowd_) {
        // No mesh yet: agents that moved are tried again once one is built.
        return;
    }
    // All agents are synced before the crowd moves, since it steers them around each other and
    // needs current positions for everyone.
    for (NavMeshAgent* a : agents_) SyncIn(*a);
    if (dt > 0.0f) crowd_->update(dt, nullptr);
    for (NavMeshAgent* a : agents_) SyncOut(*a, dt);
}

}  // namespace hf::nav
