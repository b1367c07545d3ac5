#pragma once
// Draws a mesh with a material at its object's placement, in the cameras whose culling mask
// holds the object's layer, while the component is enabled and its object active.
//
//   auto& r = box.AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(Color::red));
//   r.castShadows = false;                      // shadow switches
//   r.material = seeThrough;                    // material swap (shared materials stay intact)
//   MaterialPropertyBlock b; b.SetColor(tint);  // per-renderer colour without a new material
//   r.SetPropertyBlock(b);
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Mesh.h"

namespace hf {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)), material(std::move(mat)) {}

    std::shared_ptr<Mesh> mesh;          // nothing is drawn without one
    std::shared_ptr<Material> material;  // null draws in a plain light grey
    bool castShadows = true;
    bool receiveShadows = true;

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    void ClearPropertyBlock() { block_.Clear(); }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }

    // The colours the renderer draws with: the property block's where it sets them, else the
    // material's.
    Color effectiveColor() const;
    Color effectiveEmissive() const;
    // The mesh bounds in world space (empty at the object's position without a mesh).
    Bounds worldBounds() const;

private:
    MaterialPropertyBlock block_;
};

}  // namespace hf
