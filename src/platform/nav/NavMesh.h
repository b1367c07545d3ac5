#pragma once
// Navigation queries on the active scene (SceneManager::GetActiveScene()), the way game code
// expects them. Without an active scene or a built mesh they find nothing.
#include <vector>

#include "platform/nav/NavMeshWorld.h"

namespace hf {

class NavMesh {
public:
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance);
    static NavMeshPathStatus CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners);
    // Rebuilds the active scene's mesh now (a scene that changed after it was activated).
    static bool Build();
    static bool isBuilt();
};

}  // namespace hf
