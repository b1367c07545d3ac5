#pragma once
// What one camera draws this frame, worked out without touching the GPU: the renderers of
// active objects whose layer is in the camera's culling mask and whose bounds meet its view,
// opaque meshes nearest first (cheap depth rejection), everything see-through farthest first
// so it blends in the right order. Also the shadow casters a light's view holds.
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"

namespace hf {

class Scene;
class Camera;
class MeshRenderer;
class SpriteRenderer;
class ParticleSystem;

// Every drawable component of a scene that could be drawn this frame (enabled, active).
struct SceneDrawables {
    std::vector<MeshRenderer*> meshes;
    std::vector<SpriteRenderer*> sprites;
    std::vector<ParticleSystem*> particles;

    static SceneDrawables Gather(Scene& scene);
};

struct TransparentDraw {
    enum class Kind { Mesh, Sprite, Particles };
    Kind kind = Kind::Mesh;
    const void* item = nullptr;  // the MeshRenderer, SpriteRenderer or ParticleSystem
    float distance = 0.0f;       // from the camera, along its forward axis
    int sortingOrder = 0;

    const MeshRenderer* mesh() const { return static_cast<const MeshRenderer*>(item); }
    const SpriteRenderer* sprite() const { return static_cast<const SpriteRenderer*>(item); }
    const ParticleSystem* particles() const { return static_cast<const ParticleSystem*>(item); }
};

class RenderQueue {
public:
    static RenderQueue Build(const SceneDrawables& drawables, const Camera& camera, float aspect);

    // Mesh renderers that cast shadows, on layers of `mask`, inside the light's view.
    static std::vector<const MeshRenderer*> ShadowCasters(const SceneDrawables& drawables, LayerMaskBits mask,
                                                          const Matrix4x4& lightViewProjection);

    std::vector<const MeshRenderer*> opaque;
    std::vector<TransparentDraw> transparent;
};

}  // namespace hf
