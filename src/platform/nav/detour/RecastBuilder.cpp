/*
 * Turns triangles into one Detour tile in stages: settings become voxel units, the triangles
 * become a height field, its walkable part becomes regions, and these become contours, polygons
 * and a detail mesh that are packed into one buffer. Each stage reads the result of the one
 * before, so the order is fixed. The first failure ends the build with a message in the error
 * field and a null data pointer. Intermediate Recast objects sit in owning pointers, which free
 * them on every return path.
 */
#include "platform/nav/detour/RecastBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Log.h"

namespace hf::nav {
namespace {

constexpr long kMaxCells = 4'000'000;
// Detour's own limit per polygon is also 6, and packing refuses a mesh with more.
constexpr int kVertsPerPoly = 6;
constexpr unsigned short kWalkFlag = 1;

struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastFree>;

// The cell sizes have lower bounds because later lines divide by them. Everything measured in
// cells is computed after the loop, since the loop may enlarge c.cs.
rcConfig MakeConfig(const NavMeshSettings& s, const std::vector<float>& v) {
    rcConfig c{};
    c.cs = std::max(s.cellSize, 0.05f);
    c.ch = std::max(s.cellHeight, 0.02f);
    rcCalcBounds(v.data(), static_cast<int>(v.size() / 3), c.bmin, c.bmax);
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    if (static_cast<long>(c.width) * c.height > kMaxCells) {
        // Each pass makes cells 1.5 times wider until the grid fits. A 300 by 300 area with cells
        // of 0.1 needs 9,000,000 cells; at 0.15 it needs 2000 x 2000 = 4,000,000, which is not
        // above the limit, so one pass is enough.
        while (static_cast<long>(c.width) * c.height > kMaxCells) {
            c.cs *= 1.5f;
            rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
        }
        Log::Warning("NavMesh: the scene is large for the cell size; building with cells of " + std::to_string(c.cs));
    }
    c.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.0f, 89.0f);
    // Height and radius round up and climb rounds down, so rounding never lets an agent through a
    // tighter gap or up a higher step than the settings allow. With c.ch 0.25, a height of 1.9
    // gives 8 cells and a climb of 0.4 gives 1.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    // World units turned into cells: with c.cs 0.25 an edge may span 48 cells.
    c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
    c.maxSimplificationError = 1.3f;
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = kVertsPerPoly;
    c.detailSampleDist = c.cs * 6.0f;
    c.detailSampleMaxError = c.ch;
    return c;
}

// Voxelises the triangles and keeps the open spans an agent fits on.
RcPtr<rcCompactHeightfield> Voxelise(rcContext& ctx, const rcConfig& c, const std::vector<float>& v,
                                     const std::vector<int>& idx, std::string& error) {
    const int nv = static_cast<int>(v.size() / 3), nt = static_cast<int>(idx.size() / 3);
    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) {
        error = "out of memory for the height field";
        return nullptr;
    }
    // Marking only touches triangles within the slope limit, so the rest keep the null area set
    // here. They are still rasterised and act as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, v.data(), nv, idx.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, v.data(), nv, idx.data(), areas.data(), nt, *solid, c.walkableClimb)) {
        error = "rasterising failed";
        return nullptr;
    }
    // This filter can make spans walkable again, so it runs before the two that rule out ledges
    // and spaces too low to stand in.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);
    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    // The chain stops at the first failure. Erosion pulls the walkable area back by the agent
    // radius so that paths can treat the agent as a point, and the regions need the distance field
    // built just before them.
    if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, c.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, c.minRegionArea, c.mergeRegionArea)) {
        error = "building walkable regions failed";
        return nullptr;
    }
    return chf;
}

NavMeshData Pack(const rcConfig& c, rcPolyMesh& pm, rcPolyMeshDetail& dm, const NavMeshSettings& s) {
    NavMeshData out;
    for (int i = 0; i < pm.npolys; ++i) {
        // A default Detour query filter skips polygons without any flag set, so each one gets a
        // flag. The area becomes 0 in place of Recast's walkable value. Both are written into the
        // caller's mesh.
        pm.flags[i] = kWalkFlag;
        pm.areas[i] = 0;
    }
    dtNavMeshCreateParams p{};
    p.verts = pm.verts;
    p.vertCount = pm.nverts;
    p.polys = pm.polys;
    p.polyAreas = pm.areas;
    p.polyFlags = pm.flags;
    p.polyCount = pm.npolys;
    p.nvp = pm.nvp;
    p.detailMeshes = dm.meshes;
    p.detailVerts = dm.verts;
    p.detailVertsCount = dm.nverts;
    p.detailTris = dm.tris;
    p.detailTriCount = dm.ntris;
    // These three are in world units, unlike the voxel counts of the same names in rcConfig.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, pm.bmin);
    rcVcopy(p.bmax, pm.bmax);
    // The vertices are stored as cell counts from bmin, so the sizes must be those actually used,
    // including any enlargement in MakeConfig.
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    // The arrays are copied into one new buffer, so both Recast meshes can be freed afterwards.
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) {
        out.error = "packing the mesh failed (too many vertices for one tile?)";
        return out;
    }
    out.polygons = pm.npolys;
    return out;
}

}  // namespace

NavMeshData BuildNavMeshData(const std::vector<float>& vertices, const std::vector<int>& indices,
                             const NavMeshSettings& settings) {
    NavMeshData out;
    if (vertices.empty() || indices.size() < 3) {
        out.error = "no geometry";
        return out;
    }
    rcContext ctx(false);
    const rcConfig c = MakeConfig(settings, vertices);
    RcPtr<rcCompactHeightfield> chf = Voxelise(ctx, c, vertices, indices, out.error);
    if (!chf) return out;
    RcPtr<rcContourSet> contours(rcAllocContourSet());
    RcPtr<rcPolyMesh> pm(rcAllocPolyMesh());
    RcPtr<rcPolyMeshDetail> dm(rcAllocPolyMeshDetail());
    if (!contours || !pm || !dm || !rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *pm) ||
        !rcBuildPolyMeshDetail(&ctx, *pm, *chf, c.detailSampleDist, c.detailSampleMaxError, *dm)) {
        out.error = "building polygons failed";
        return out;
    }
    // Geometry that is too steep or too cramped can pass every stage and still leave no polygons,
    // so this gets its own message.
    if (pm->npolys == 0) {
        out.error = "nothing walkable";
        return out;
    }
    return Pack(c, *pm, *dm, settings);
}

}  // namespace hf::nav
