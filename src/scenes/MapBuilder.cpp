/*
 * Builds the fixed part of a map from a filled-in layout: one root object that holds the sun, the
 * floor and the boxes, then a separate tree of empty point objects. All geometry is created before
 * the root is merged for drawing, so a new kind of static object has to be added ahead of that
 * step. The transforms made for the points are collected by set name in the returned BuiltMap,
 * which points into the scene and owns nothing.
 */
#include "scenes/MapBuilder.h"

#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatching.h"

namespace hf {
namespace {

std::shared_ptr<Material> Surface(const Color& color, ProceduralTexture texture, const Vector2& repeats) {
    auto m = Material::Create(color, texture);
    m->textureScale = repeats;
    return m;
}

void AddFloor(Scene& scene, const MapLayout& layout, Transform& parent) {
    GameObject& floor = scene.CreateGameObject("Floor", &parent);
    floor.SetTag("Ground");
    const Vector2 size = layout.floorSize;
    // Scaling the second repeat by the side ratio keeps the texture cells square: a 60 by 30 floor
    // with 30 tiles gets 30 by 15 repeats.
    auto& r = floor.AddComponent<MeshRenderer>(Mesh::Plane(size.x, size.y),
                                               Surface(layout.floorColor, layout.floorTexture,
                                                       {layout.floorTiles, layout.floorTiles * size.y / size.x}));
    r.castShadows = false;
    // A thin slab rather than a plane, so nothing can slip under the floor's edge.
    floor.AddComponent<BoxCollider>(Vector3(size.x, 1.0f, size.y), Vector3(0.0f, -0.5f, 0.0f));
}

void AddBox(Scene& scene, const MapBox& box, Transform& parent) {
    GameObject& go = scene.CreateGameObject(box.name, &parent);
    go.SetTag(box.tag);
    const int layer = LayerMask::NameToLayer(box.layer);
    // An unknown layer does not drop the box: it keeps the layer it was created with and is still
    // drawn and solid.
    if (layer < 0) {
        Log::Error("Map box '" + box.name + "': layer '" + box.layer + "' is not defined; using Default");
    } else {
        go.SetLayer(layer);
    }
    go.transform().SetPosition(box.position);
    go.transform().SetRotation(Quat::Euler(box.pitch, box.yaw, 0.0f));
    // Texture repeats follow the box's longest face so walls and crates keep the same grain.
    const float repeats = std::max(1.0f, std::max(box.size.x, box.size.z) / 2.0f);
    // A 60 by 4 by 1 wall gets 30 repeats across and 2 up; a 1 unit crate would get 0.5 and is
    // raised to 1.
    go.AddComponent<MeshRenderer>(Mesh::Box(box.size),
                                  Surface(box.color, box.texture, {repeats, std::max(1.0f, box.size.y / 2.0f)}));
    go.AddComponent<BoxCollider>(box.size);
}

}  // namespace

const std::vector<Transform*>& BuiltMap::Points(const std::string& set) const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::vector<Transform*> kNone;
    const auto it = points.find(set);
    return it == points.end() ? kNone : it->second;
}

BuiltMap MapBuilder::Build(Scene& scene, const MapLayout& layout) {
    BuiltMap built;
    GameObject& root = scene.CreateGameObject(layout.name.empty() ? "Map" : layout.name);
    built.geometry = &root.transform();

    GameObject& sun = scene.CreateGameObject("Sun", &root.transform());
    sun.transform().SetRotation(Quat::Euler(layout.sunPitch, layout.sunYaw, 0.0f));
    sun.AddComponent<Light>().intensity = layout.sunIntensity;

    AddFloor(scene, layout, root.transform());
    for (const MapBox& box : layout.boxes) AddBox(scene, box, root.transform());
    // The map never moves: a handful of draws instead of one per box.
    StaticBatching::Combine(root);

    // Created without a parent, so the points stay outside the geometry tree merged above.
    GameObject& points = scene.CreateGameObject("Points");
    for (const auto& [set, list] : layout.points) {
        GameObject& holder = scene.CreateGameObject(set, &points.transform());
        auto& out = built.points[set];
        for (size_t i = 0; i < list.size(); ++i) {
            GameObject& p = scene.CreateGameObject(set + " " + std::to_string(i), &holder.transform());
            p.transform().SetPosition(list[i]);
            out.push_back(&p.transform());
        }
    }
    return built;
}

}  // namespace hf
