#include "platform/nav/NavigationService.h"

#include "platform/core/Profiler.h"
#include "platform/core/Scene.h"
#include "platform/device/Screen.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace hf {

void NavigationService::OnSceneActivated(Scene& scene) {
    // A scene without colliders has nothing to walk on; one with agents still gets a try so
    // they report that they are off the mesh.
    if (!scene.findExtension<PhysicsWorld>() && !scene.findExtension<NavMeshWorld>()) return;
    NavMeshWorld& nav = NavMeshWorld::Of(scene);
    if (!nav.settings().buildOnActivate || nav.Build(scene)) return;
    if (!nav.settings().requiredBy.empty()) {
        Application::QuitWithError(1, nav.settings().requiredBy +
                                          ": no navigation mesh could be built from this map (see the lines above)");
    }
}

void NavigationService::Animate(Scene& scene, float dt) {
    HF_PROFILE_SCOPE("navigation");
    if (auto* nav = scene.findExtension<NavMeshWorld>()) nav->UpdateAgents(dt);
}

}  // namespace hf
