/*
 * Gathers world-space triangles from the scene's colliders for the mesh builder. Colliders are
 * filtered by layer and by whether they can move, then their triangles go into one shared vertex
 * and index list.
 */
#include "platform/nav/detour/NavGeometry.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hf::nav {
namespace {

// Things that move never shape the mesh: bodies, characters, agents and their parts.
bool IsStatic(const Collider& c) {
    // A character controller is itself a Collider, so it is told apart by its type, not by a
    // component lookup.
    if (c.isTrigger() || dynamic_cast<const CharacterController*>(&c)) return false;
    if (c.GetComponent<Rigidbody>()) return false;
    return c.GetComponentInParent<NavMeshAgent>() == nullptr;
}

}  // namespace

NavGeometry CollectGeometry(Scene& scene, const NavMeshSettings& settings) {
    NavGeometry out;
    auto* physics = scene.findExtension<PhysicsWorld>();
    if (!physics) return out;
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    for (Collider* c : physics->colliders()) {
        if (!LayerMask::Contains(settings.layers, c->gameObject().layer()) || !IsStatic(*c)) continue;
        const size_t before = indices.size();
        c->AppendWorldTriangles(vertices, indices);
        // Counts only colliders that added triangles, so the logged number reflects real input.
        if (indices.size() > before) ++out.colliders;
    }
    out.vertices.reserve(vertices.size() * 3);
    // Vertex i becomes floats 3i to 3i+2, so the indices stay valid: index 4 means floats 12, 13
    // and 14.
    for (const Vector3& v : vertices) out.vertices.insert(out.vertices.end(), {v.x, v.y, v.z});
    out.indices = std::move(indices);
    return out;
}

}  // namespace hf::nav
