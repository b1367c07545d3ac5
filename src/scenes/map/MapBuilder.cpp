/*
 * Builds a map's scene objects from its layout: root, sun, sky settings and floor first, then the
 * boxes, then the point sets. Each box is split into pieces; a solid piece becomes a collider on
 * the box's object, while a drawn piece gets a Look and a textured mesh. Those meshes gather in
 * Surfaces, which turns each distinct look into one renderer once all boxes have been added, and
 * static batching follows when the geometry is complete. Boxes on a layer other than 0 keep
 * renderers of their own.
 */
#include "scenes/map/MapBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <tuple>

#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatching.h"
#include "platform/render/RenderSettings.h"
#include "scenes/map/MapMaterials.h"
#include "scenes/map/MapProps.h"

namespace hf {
namespace {

// What a surface is drawn with.
struct Look {
    Color color;
    ProceduralTexture texture = ProceduralTexture::None;
    // World size of one texture repeat; UVs and repeats are divided by it, so it must not be zero.
    float tile = MapMaterials::kLegacyTile;
    float smoothness = 0.2f;
    float contrast = 0.35f;
    Color emissive = Color::black;

    // Surfaces with equal keys share one material, so a new field that affects drawing has to be
    // added here too, or differing surfaces would merge. Colour alpha can be left out because
    // PieceLook sets it to 1 for what reaches Surfaces.
    auto Key() const {
        return std::make_tuple(color.r, color.g, color.b, static_cast<int>(texture), tile, smoothness, contrast,
                               emissive.r, emissive.g, emissive.b);
    }
};

// The values are matched to Look's fields by position, so the order of the fields there matters;
// emissive keeps its black default.
Look FromMaterial(const MapMaterial& m) { return {m.color, m.texture, m.tile, m.smoothness, m.contrast}; }

// The box's own material name wins over its kind's default. A colour given in the layout replaces
// the material's colour but keeps its texture and finish. When the name is not found, the box
// falls back to its plain colour and texture with Look's defaults.
Look BoxLook(const MapBox& box) {
    const std::string name = box.material.empty() ? MapProps::DefaultMaterial(box.kind) : box.material;
    if (const MapMaterial* m = MapMaterials::Find(name)) {
        Look look = FromMaterial(*m);
        if (box.colorGiven) look.color = box.color;
        return look;
    }
    Look legacy;
    legacy.color = box.color;
    legacy.texture = box.texture;
    return legacy;
}

// A piece with a material of its own ignores the box's look, including a colour given for the box;
// a missing or unknown name falls back to that look. The tint multiplies per channel, so 0.8 with
// a tint of 0.5 gives 0.4.
Look PieceLook(const Look& box, const MapPiece& piece) {
    const MapMaterial* m = piece.material ? MapMaterials::Find(piece.material) : nullptr;
    Look look = m ? FromMaterial(*m) : box;
    look.color = Color(look.color.r * piece.tint.r, look.color.g * piece.tint.g, look.color.b * piece.tint.b, 1.0f);
    look.emissive = piece.emissive;
    return look;
}

// The piece's mesh in its own space, its texture laid at the look's size in the world: a box
// face takes the two axes it spans, so every wall and crate shows the same grain size.
std::shared_ptr<Mesh> Textured(const MapPiece& piece, float tile, const Vector3& worldOffset) {
    if (piece.shape == MapPiece::Shape::Sphere) {
        // One ball of diameter 1 is shared, so scaling by the piece's size gives its full extents.
        // Combine bakes that scale into a mesh for this piece, whose UVs can then be changed.
        static const auto ball = Mesh::Sphere(0.5f, 10, 7);
        auto mesh = Mesh::Combine({{ball, glm::scale(Matrix4x4(1.0f), piece.size)}});
        const Vector2 repeats(3.14159f * piece.size.x / tile, piece.size.y / tile);
        for (Vector2& uv : mesh->uvs) uv *= repeats;
        return mesh;
    }
    if (piece.shape == MapPiece::Shape::Cylinder) {
        auto mesh = Mesh::Cylinder(piece.size.x * 0.5f, piece.size.y, 12);
        // Circumference and height in repeats: a diameter of 2 and a height of 3 with tile 2 give
        // about 3.14 around and 1.5 up. Only size.x sets the diameter; size.z is not used.
        const Vector2 repeats(3.14159f * piece.size.x / tile, piece.size.y / tile);
        for (Vector2& uv : mesh->uvs) uv *= repeats;
        return mesh;
    }
    auto mesh = Mesh::Box(piece.size);
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        // With the box's x and z added, the grain runs on between unrotated neighbours: boxes 4
        // wide at x = 0 and x = 4 both have x = 2 at their shared edge. Rotation is not applied,
        // so the texture turns with its box.
        const Vector3 p = mesh->positions[i] + piece.center + worldOffset;
        const Vector3 n = glm::abs(mesh->normals[i]);
        // Box normals lie along one axis, so 0.5 separates the cases. A face along z at p = (3, 1)
        // with tile 2 gets the UV (1.5, 0.5).
        const Vector2 face = n.x > 0.5f ? Vector2(p.z, p.y) : (n.y > 0.5f ? Vector2(p.x, p.z) : Vector2(p.x, p.y));
        mesh->uvs[i] = face / tile;
    }
    mesh->MarkModified();
    return mesh;
}

// Pieces keep the default repeats of 1 because their UVs already include the tile size; the floor
// passes real repeats for its plain plane.
std::shared_ptr<Material> MaterialOf(const Look& look, const Vector2& repeats = Vector2(1.0f)) {
    auto m = Material::Create(look.color, look.texture);
    m->textureScale = repeats;
    m->smoothness = look.smoothness;
    m->textureContrast = look.contrast;
    m->emissive = look.emissive;
    return m;
}

// Static surfaces merged by look, so the whole map draws in a few calls.
class Surfaces {
public:
    void Add(const Look& look, std::shared_ptr<Mesh> mesh, const Matrix4x4& world) {
        auto& bucket = buckets_[look.Key()];
        bucket.look = look;
        bucket.instances.push_back({std::move(mesh), world});
    }
    // The instances hold world matrices, so `parent` must sit at the origin without rotation or
    // scale, or the surfaces would shift away from their colliders. Call it once, after the last
    // Add.
    void Build(Scene& scene, Transform& parent) {
        int n = 0;
        for (auto& [key, bucket] : buckets_) {
            GameObject& go = scene.CreateGameObject("Surface " + std::to_string(n++), &parent);
            go.AddComponent<MeshRenderer>(Mesh::Combine(bucket.instances), MaterialOf(bucket.look));
        }
    }

private:
    struct Bucket {
        Look look;
        std::vector<CombineInstance> instances;
    };
    std::map<decltype(Look{}.Key()), Bucket> buckets_;
};

// The floor is centred on the origin, with size.y as its extent along z. The collider is 1 thick
// and centred at -0.5, which puts its top at y = 0, level with the drawn plane.
void AddFloor(Scene& scene, const MapLayout& layout, Transform& parent) {
    GameObject& floor = scene.CreateGameObject("Floor", &parent);
    floor.SetTag("Ground");
    const Vector2 size = layout.floorSize;
    Look look;
    look.color = layout.floorColor;
    look.texture = layout.floorTexture;
    // Scaling by the side ratio keeps the tiles square: 20 tiles on a 100 x 50 floor give 20 x 10
    // repeats. With a known material its tile size decides instead, so a tile of 4 gives 25 x
    // 12.5.
    Vector2 repeats(layout.floorTiles, layout.floorTiles * size.y / size.x);
    if (const MapMaterial* m = MapMaterials::Find(layout.floorMaterial)) {
        look = FromMaterial(*m);
        if (layout.floorColorGiven) look.color = layout.floorColor;
        repeats = size / m->tile;
    }
    auto& r = floor.AddComponent<MeshRenderer>(Mesh::Plane(size.x, size.y), MaterialOf(look, repeats));
    r.castShadows = false;
    // A thin slab rather than a plane, so nothing can slip under the floor's edge.
    floor.AddComponent<BoxCollider>(Vector3(size.x, 1.0f, size.y), Vector3(0.0f, -0.5f, 0.0f));
}

GameObject& BoxObject(Scene& scene, const MapBox& box, Transform& parent) {
    GameObject& go = scene.CreateGameObject(box.name, &parent);
    go.SetTag(box.tag);
    const int layer = LayerMask::NameToLayer(box.layer);
    // The object then stays on layer 0, so AddBox merges its surfaces like those of an ordinary
    // box.
    if (layer < 0) {
        Log::Error("Map box '" + box.name + "': layer '" + box.layer + "' is not defined; using Default");
    } else {
        go.SetLayer(layer);
    }
    go.transform().SetPosition(box.position);
    go.transform().SetRotation(Quat::Euler(box.pitch, box.yaw, 0.0f));
    return go;
}

// Colliders on the box's object; surfaces merged into `surfaces`, or, for a box on a layer of
// its own (cameras may cull it), drawn by the box's object itself.
void AddBox(Scene& scene, const MapBox& box, Transform& parent, Surfaces& surfaces) {
    GameObject& go = BoxObject(scene, box, parent);
    const Look look = BoxLook(box);
    const bool own = go.layer() != 0;
    // Must match the position and rotation BoxObject gives the object: colliders follow that
    // transform, merged surfaces this matrix.
    const Matrix4x4 world = glm::translate(Matrix4x4(1.0f), box.position) * glm::mat4_cast(Quat::Euler(box.pitch, box.yaw, 0.0f));
    for (const MapPiece& piece : MapProps::Pieces(box)) {
        // Solid and drawn are independent, so a piece can block without being seen or be seen
        // without blocking.
        if (piece.solid) go.AddComponent<BoxCollider>(piece.size, piece.center);
        if (!piece.drawn) continue;
        const Look pieceLook = PieceLook(look, piece);
        auto mesh = Textured(piece, pieceLook.tile, Vector3(box.position.x, 0.0f, box.position.z));
        const Matrix4x4 local = glm::translate(Matrix4x4(1.0f), piece.center);
        // Only the piece's offset is baked in here, since the object's transform adds the box's
        // position and rotation. The merged branch has no such transform and bakes in both.
        if (own) {
            go.AddComponent<MeshRenderer>(Mesh::Combine({{mesh, local}}), MaterialOf(pieceLook));
        } else {
            surfaces.Add(pieceLook, std::move(mesh), world * local);
        }
    }
}

// The sky's colours, cloud cover and fog, and ambient light taken from the sky and the floor.
void ApplySky(Scene& scene, const MapLayout& layout) {
    RenderSettings& rs = RenderSettings::Of(scene);
    const MapSky& sky = layout.sky;
    rs.skyZenithColor = sky.zenith;
    rs.skyHorizonColor = sky.horizon;
    rs.cloudCover = sky.clouds;
    rs.fog = true;
    // Fog in the horizon's colour lets distant geometry fade into the sky behind it.
    rs.fogColor = sky.horizon;
    rs.fogStart = sky.fogStart;
    rs.fogEnd = sky.fogEnd;
    rs.ambientSkyColor = Color::Lerp(sky.zenith, sky.horizon, 0.5f);
    // Moves the horizon colour 40% of the way to mid grey: a channel of 1.0 becomes 0.8.
    rs.ambientEquatorColor = Color::Lerp(sky.horizon, Color{0.5f, 0.5f, 0.5f, 1.0f}, 0.4f);
    const MapMaterial* floor = MapMaterials::Find(layout.floorMaterial);
    const Color ground = floor ? floor->color : layout.floorColor;
    rs.ambientGroundColor = Color(ground.r * 0.6f, ground.g * 0.6f, ground.b * 0.6f, 1.0f);
}

}  // namespace

// The shared empty list lets an unknown name return a valid reference. For a known name the
// reference points into this BuiltMap and must not outlive it.
const std::vector<Transform*>& BuiltMap::Points(const std::string& set) const {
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
    ApplySky(scene, layout);

    AddFloor(scene, layout, root.transform());
    Surfaces surfaces;
    for (const MapBox& box : layout.boxes) AddBox(scene, box, root.transform(), surfaces);
    surfaces.Build(scene, scene.CreateGameObject("Surfaces", &root.transform()).transform());
    // The map never moves: a handful of draws instead of one per box.
    StaticBatching::Combine(root);

    // Kept outside the map root, so the points are not part of `geometry` or of the batching
    // above.
    GameObject& points = scene.CreateGameObject("Points");
    for (const auto& [set, list] : layout.points) {
        GameObject& holder = scene.CreateGameObject(set, &points.transform());
        // Creates the entry even for an empty set; the transforms are then added in list order, so
        // index i here is point i of the layout.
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
