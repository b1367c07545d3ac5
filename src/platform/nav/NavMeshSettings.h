#pragma once
// How a scene's navigation mesh is built. The scene builder sets these on
// NavMeshWorld::Of(scene).settings() before the scene is activated (or before NavMesh::Build).
#include <string>

#include "platform/core/Layers.h"

namespace hf {

struct NavMeshSettings {
    // The agent the mesh is built for: it keeps agentRadius from walls, needs agentHeight of
    // clearance, walks up ledges up to agentMaxClimb and slopes up to agentMaxSlope degrees.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    // Voxel size of the build: finer is more exact and slower. A grid over ~4 million cells is
    // coarsened with a warning.
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    // Layers whose static colliders count as walkable geometry and obstacles.
    LayerMaskBits layers = LayerMask::Everything;
    // Build when the scene is activated (NavigationService).
    bool buildOnActivate = true;
    // When set, the scene cannot run without its mesh: a build at activation that fails stops
    // the program with exit code 1 and a message that starts with this (the content file the
    // geometry came from).
    std::string requiredBy;
    // Keep the built mesh in the data folder and load it from there at the next start.
    bool cacheMeshes = true;
    // Agents that can move at once.
    int maxAgents = 128;
};

}  // namespace hf
