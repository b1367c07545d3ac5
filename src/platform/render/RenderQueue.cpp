/*
 * Turns a scene's drawable components into sorted draw lists for a camera, and into a caster list
 * for a light. Gather runs once and filters out what is disabled or has no mesh; Build and
 * ShadowCasters then take its result and cull by layer and by view. The lists hold raw pointers to
 * components, so they are good only while those components live, and nothing here draws.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace hf {
namespace {

template <class T>
std::vector<T*> Live(Scene& scene) {
    std::vector<T*> out = scene.FindObjectsOfType<T>();
    out.erase(std::remove_if(out.begin(), out.end(), [](T* c) { return !c->isActiveAndEnabled(); }), out.end());
    return out;
}

// Depth along the view axis, not straight-line distance: from the origin looking along (0, 0, 1),
// the point (3, 0, 4) gives 4, not 5. Points behind the eye come out negative.
float DistanceAlong(const Vector3& from, const Vector3& forward, const Vector3& point) {
    return glm::dot(point - from, forward);
}

// Generous bounds of a particle system's living particles (sizes included).
Bounds ParticleBounds(const ParticleSystem& ps) {
    // The box starts inside out so the first particle sets both corners. Without particles it
    // would stay that way, which is why Build skips empty systems before asking for bounds.
    Vector3 lo(1e30f);
    Vector3 hi(-1e30f);
    for (const Particle& p : ps.particles()) {
        const Vector3 w = ps.WorldPositionOf(p);
        const float s = ps.SizeOf(p);
        lo = glm::min(lo, w - Vector3(s));
        hi = glm::max(hi, w + Vector3(s));
    }
    return Bounds::FromMinMax(lo, hi);
}

}  // namespace

SceneDrawables SceneDrawables::Gather(Scene& scene) {
    SceneDrawables d;
    d.meshes = Live<MeshRenderer>(scene);
    d.meshes.erase(std::remove_if(d.meshes.begin(), d.meshes.end(), [](MeshRenderer* r) { return !r->mesh; }),
                   d.meshes.end());
    d.sprites = Live<SpriteRenderer>(scene);
    d.particles = Live<ParticleSystem>(scene);
    return d;
}

RenderQueue RenderQueue::Build(const SceneDrawables& drawables, const Camera& camera, float aspect) {
    RenderQueue q;
    const Frustum frustum(camera.viewProjectionMatrix(aspect));
    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    std::vector<std::pair<float, const MeshRenderer*>> opaque;
    for (const MeshRenderer* r : drawables.meshes) {
        if (!camera.Sees(r->gameObject().layer())) continue;
        const Bounds b = r->worldBounds();
        if (!frustum.Intersects(b)) continue;
        const float distance = DistanceAlong(eye, forward, b.center);
        // The small margin keeps a colour whose alpha rounds to just under 1 among the opaque
        // meshes.
        if (r->effectiveColor().a < 0.999f) {
            q.transparent.push_back({TransparentDraw::Kind::Mesh, r, distance, 0});
        } else {
            opaque.emplace_back(distance, r);
        }
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& o : opaque) q.opaque.push_back(o.second);

    for (const SpriteRenderer* s : drawables.sprites) {
        if (!camera.Sees(s->gameObject().layer())) continue;
        const Vector3 scale = glm::abs(s->transform().lossyScale());
        // The longer side is used on every axis because the sprite may be turned any way: size 2 x
        // 1 at scale 3 x 1 gives 6. The absolute scale keeps mirrored sprites from getting a
        // negative reach.
        const float reach = std::max(s->size.x * scale.x, s->size.y * scale.y);
        if (!frustum.Intersects({s->transform().position(), Vector3(reach)})) continue;
        q.transparent.push_back({TransparentDraw::Kind::Sprite, s, DistanceAlong(eye, forward, s->transform().position()),
                                 s->sortingOrder});
    }
    for (const ParticleSystem* ps : drawables.particles) {
        if (ps->particleCount() == 0 || !camera.Sees(ps->gameObject().layer())) continue;
        const Bounds b = ParticleBounds(*ps);
        if (!frustum.Intersects(b)) continue;
        q.transparent.push_back({TransparentDraw::Kind::Particles, ps, DistanceAlong(eye, forward, b.center), 0});
    }
    // The sorting order counts only between equal distances: of two sprites at 5 with orders 0 and
    // 2, the second is drawn later and lands on top. Full ties keep the order they were added in:
    // meshes, sprites, particles.
    std::stable_sort(q.transparent.begin(), q.transparent.end(), [](const TransparentDraw& a, const TransparentDraw& b) {
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.sortingOrder < b.sortingOrder;
    });
    return q;
}

std::vector<const MeshRenderer*> RenderQueue::ShadowCasters(const SceneDrawables& drawables, LayerMaskBits mask,
                                                            const Matrix4x4& lightViewProjection) {
    std::vector<const MeshRenderer*> out;
    const Frustum frustum(lightViewProjection);
    for (const MeshRenderer* r : drawables.meshes) {
        if (!r->castShadows || !LayerMask::Contains(mask, r->gameObject().layer())) continue;
        // This limit is apart from the one in Build: a mesh with alpha 0.7 is drawn as transparent
        // yet still casts a shadow.
        if (r->effectiveColor().a < 0.5f) continue;  // mostly see-through things throw no shadow
        if (frustum.Intersects(r->worldBounds())) out.push_back(r);
    }
    return out;
}

}  // namespace hf
