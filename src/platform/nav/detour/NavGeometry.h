#pragma once
// Collects the triangles a scene's navigation mesh is built from. Internal.
#include <vector>

#include "platform/nav/NavMeshSettings.h"

namespace hf {
class Scene;
}

namespace hf::nav {

struct NavGeometry {
    std::vector<float> vertices;  // x, y, z triples
    std::vector<int> indices;
    int colliders = 0;
};

// The static solid colliders of the scene (see NavMeshWorld::Build for which ones).
NavGeometry CollectGeometry(Scene& scene, const NavMeshSettings& settings);

}  // namespace hf::nav
