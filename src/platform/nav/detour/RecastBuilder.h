#pragma once
// Runs Recast over a triangle soup and packs the result as Detour navigation mesh data.
// Internal to the navigation layer.
#include <string>
#include <vector>

#include "platform/nav/NavMeshSettings.h"

namespace hf::nav {

struct NavMeshData {
    unsigned char* data = nullptr;  // dtAlloc'ed; the Detour mesh takes it over
    int size = 0;
    int polygons = 0;
    std::string error;  // why nothing was built
};

// `vertices` are x, y, z triples; `indices` three per triangle, front faces counter-clockwise.
NavMeshData BuildNavMeshData(const std::vector<float>& vertices, const std::vector<int>& indices,
                             const NavMeshSettings& settings);

}  // namespace hf::nav
