/*
 * Forwards each call to the navigation world of the active scene. Queries only look for a world
 * and give an empty result without one, while Build creates it when needed.
 */
#include "platform/nav/NavMesh.h"

#include "platform/core/SceneManager.h"

namespace hf {
namespace {
NavMeshWorld* ActiveWorld() {
    Scene* scene = SceneManager::GetActiveScene();
    return scene ? scene->findExtension<NavMeshWorld>() : nullptr;
}
}  // namespace

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) {
    NavMeshWorld* w = ActiveWorld();
    // Cleared here too, so a caller without a world does not read an earlier hit.
    hit = NavMeshHit{};
    return w && w->SamplePosition(source, hit, maxDistance);
}

NavMeshPathStatus NavMesh::CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) {
    NavMeshWorld* w = ActiveWorld();
    corners.clear();
    return w ? w->CalculatePath(from, to, corners) : NavMeshPathStatus::PathInvalid;
}

bool NavMesh::Build() {
    Scene* scene = SceneManager::GetActiveScene();
    return scene && NavMeshWorld::Of(*scene).Build(*scene);
}

bool NavMesh::isBuilt() {
    NavMeshWorld* w = ActiveWorld();
    return w && w->isBuilt();
}

}  // namespace hf
