/*
 * Keeps Detour out of the public header by forwarding the work to NavImpl. One world belongs to
 * each scene as an extension, and Of creates it on first use.
 */
#include "platform/nav/NavMeshWorld.h"

#include "platform/nav/detour/NavImpl.h"

namespace hf {

NavMeshWorld::NavMeshWorld() : impl_(std::make_unique<nav::NavImpl>(settings_)) {}

// Defined here because unique_ptr needs the complete NavImpl to delete it, and the header only
// declares it.
NavMeshWorld::~NavMeshWorld() = default;

NavMeshWorld& NavMeshWorld::Of(Scene& scene) { return scene.extension<NavMeshWorld>(); }

bool NavMeshWorld::Build(Scene& scene) { return impl_->Build(scene); }

bool NavMeshWorld::isBuilt() const { return impl_->built(); }

int NavMeshWorld::polygonCount() const { return impl_->polygons(); }

bool NavMeshWorld::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const {
    return impl_->Sample(source, maxDistance, hit);
}

NavMeshPathStatus NavMeshWorld::CalculatePath(const Vector3& from, const Vector3& to,
                                              std::vector<Vector3>& corners) const {
    if (!impl_->built()) {
        // An earlier path must not be left in the caller's vector when there is no mesh.
        corners.clear();
        return NavMeshPathStatus::PathInvalid;
    }
    return impl_->Path(from, to, corners);
}

void NavMeshWorld::UpdateAgents(float dt) { impl_->Update(dt); }

void NavMeshWorld::Register(NavMeshAgent& agent) { impl_->Add(agent); }

void NavMeshWorld::Unregister(NavMeshAgent& agent) { impl_->Remove(agent); }

}  // namespace hf
