/*
 * Merges the opaque renderers under a root into fewer, larger meshes. Combine first sorts them
 * into batches by everything that must match for a shared draw, including a square cell of the
 * ground plane, then builds one child object per batch and disables the renderers it replaces.
 * Colour and texture repeats may differ inside a batch, since they travel with each instance into
 * the combined mesh.
 */
#include "platform/render/StaticBatching.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace hf {
namespace {

// What renderers must share to be drawn as one: everything the draw sets per mesh but the
// colour and the texture repeats, which go into the vertices.
struct BatchKey {
    ProceduralTexture texture;
    float contrast;
    float smoothness;
    bool unlit;
    bool doubleSided;
    float emissive[3];
    bool castShadows;
    bool receiveShadows;
    int layer;
    int cellX;
    int cellZ;

    auto Tie() const {
        // A new field of the key must be listed here too, or renderers differing only in it would
        // be merged and drawn with the first one's value.
        return std::tie(texture, contrast, smoothness, unlit, doubleSided, emissive[0], emissive[1], emissive[2],
                        castShadows, receiveShadows, layer, cellX, cellZ);
    }
    bool operator<(const BatchKey& o) const { return Tie() < o.Tie(); }
};

// Both lists are filled together, one entry per renderer.
struct Batch {
    std::vector<CombineInstance> instances;
    std::vector<MeshRenderer*> members;
};

bool Batchable(const MeshRenderer& r) {
    // Scenes are batched while they are built, before their components come to life.
    if (!r.enabled() || !r.gameObject().activeInHierarchy() || !r.mesh || r.HasPropertyBlock()) return false;
    // See-through meshes stay separate because they are drawn farthest first, and one merged mesh
    // has a single place in that order.
    return !r.material || !r.material->transparent();
}

// The bounds' centre picks the cell, so a mesh reaching across a border still belongs to one. With
// cells of 20, x from -10 up to but not including 10 is cell 0, and 10 starts cell 1.
BatchKey KeyOf(const MeshRenderer& r, float cellSize) {
    static const Material kPlain(Color(0.8f, 0.8f, 0.8f, 1.0f));
    const Material& m = r.material ? *r.material : kPlain;
    const Vector3 c = r.worldBounds().center;
    // Untextured materials are keyed with contrast 0, so a difference in that setting alone does
    // not split them.
    const bool textured = m.texture != ProceduralTexture::None;
    return {m.texture,
            textured ? m.textureContrast : 0.0f,
            m.smoothness,
            m.unlit,
            m.doubleSided,
            {m.emissive.r, m.emissive.g, m.emissive.b},
            r.castShadows,
            r.receiveShadows,
            r.gameObject().layer(),
            // Cells are centred on the origin, where maps are.
            static_cast<int>(std::floor(c.x / cellSize + 0.5f)),
            static_cast<int>(std::floor(c.z / cellSize + 0.5f))};
}

std::shared_ptr<Material> BatchMaterial(const MeshRenderer& first) {
    // A copy, because the source material may be shared and is changed below.
    auto m = std::make_shared<Material>(first.material ? *first.material : Material(Color(0.8f, 0.8f, 0.8f, 1.0f)));
    m->name = "Static batch";
    m->color = Color::white;  // each vertex holds its renderer's colour
    m->textureScale = Vector2(1.0f);
    return m;
}

}  // namespace

int StaticBatching::Combine(GameObject& root, float cellSize) {
    // Zero, negative and NaN sizes all fail the comparison and fall back to the default, so KeyOf
    // never divides by zero.
    cellSize = cellSize > 0.0f ? cellSize : kDefaultCellSize;
    // Vertices are combined in the root's space, since the batch objects become its children.
    const Matrix4x4 toRoot = root.transform().worldToLocalMatrix();
    std::map<BatchKey, Batch> batches;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!Batchable(*r)) continue;
        Batch& b = batches[KeyOf(*r, cellSize)];
        const Color color = r->material ? r->material->color : Color(0.8f, 0.8f, 0.8f, 1.0f);
        const Vector2 repeats = r->material ? r->material->textureScale : Vector2(1.0f);
        b.instances.push_back({r->mesh, toRoot * r->transform().localToWorldMatrix(), color, repeats});
        b.members.push_back(r);
    }
    int made = 0;
    for (auto& [key, batch] : batches) {
        GameObject& go = root.scene().CreateGameObject("Static batch " + std::to_string(made), &root.transform());
        go.SetLayer(key.layer);
        // Any member's material would do, as the key made them equal in what the draw sets. A
        // batch is created together with its first member, so the list is not empty.
        auto& combined = go.AddComponent<MeshRenderer>(Mesh::Combine(batch.instances), BatchMaterial(*batch.members[0]));
        combined.castShadows = key.castShadows;
        combined.receiveShadows = key.receiveShadows;
        // Keeps the shapes from being drawn twice, and Batchable turns the originals away if
        // Combine runs again.
        for (MeshRenderer* r : batch.members) r->SetEnabled(false);
        ++made;
    }
    return made;
}

}  // namespace hf
