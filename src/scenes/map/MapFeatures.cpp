#include "scenes/map/MapFeatures.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "game/match/ConquerManager.h"
#include "game/match/Tags.h"
#include "game/match/Train.h"
#include "game/player/GrassGroup.h"
#include "game/player/Medkit.h"
#include "game/player/Pickup.h"
#include "game/player/Pickups.h"
#include "game/player/TimedProp.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hf {
namespace {

constexpr int kIgnoreRaycast = 2;

GameObject& Child(Scene& scene, const std::string& name, Transform& parent, const Vector3& local) {
    GameObject& o = scene.CreateGameObject(name, &parent);
    o.transform().SetLocalPosition(local);
    return o;
}

MeshRenderer& Solid(GameObject& o, std::shared_ptr<Mesh> mesh, const Color& color, bool shadows = true) {
    auto& r = o.AddComponent<MeshRenderer>(std::move(mesh), Material::Create(color));
    r.castShadows = shadows;
    return r;
}

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// Tufts on a fixed grid with a jitter from their index, so a patch looks the same every run
// and draws nothing from the match's random sequence. They are laid straight into the patch's
// one mesh: a tuft is no object of its own, so a map's grass costs a few objects per patch
// however many tufts it holds.
// A side holds at most kTuftsPerSide tufts, so a patch as large as a map costs no more than a
// 50 m one (which keeps its 0.8 m spacing); larger patches spread their tufts wider.
constexpr int kTuftsPerSide = 64;

int TuftsAlong(float size) { return std::clamp(static_cast<int>(size / 0.8f), 2, kTuftsPerSide); }

std::shared_ptr<Mesh> TuftMesh(const MapGrass& g) {
    const int across = TuftsAlong(g.size.x);
    const int deep = TuftsAlong(g.size.z);
    std::vector<CombineInstance> tufts;
    tufts.reserve(static_cast<size_t>(across) * static_cast<size_t>(deep));
    for (int i = 0; i < across; ++i) {
        for (int j = 0; j < deep; ++j) {
            const float jx = static_cast<float>((i * 7 + j * 13) % 5) * 0.08f - 0.16f;
            const float jz = static_cast<float>((i * 11 + j * 3) % 5) * 0.08f - 0.16f;
            const float h = g.size.y * (0.75f + static_cast<float>((i + 2 * j) % 4) * 0.1f);
            const Vector3 at{(static_cast<float>(i) + 0.5f) / static_cast<float>(across) * g.size.x - g.size.x * 0.5f + jx,
                             h * 0.5f - g.size.y * 0.5f,
                             (static_cast<float>(j) + 0.5f) / static_cast<float>(deep) * g.size.z - g.size.z * 0.5f + jz};
            const Quaternion turn = Quat::Euler(static_cast<float>((i * 5 + j * 9) % 11) - 5.0f,
                                                static_cast<float>((i * 37 + j * 61) % 90), 0.0f);
            tufts.push_back({Mesh::Box({0.5f, h, 0.12f}), glm::translate(Matrix4x4(1.0f), at) * glm::mat4_cast(turn)});
        }
    }
    return Mesh::Combine(tufts);
}

// A cross on a round base: red for health, a blue diamond for the shield.
Prefab PickupPrefab(bool health) {
    return Prefab{health ? "HealthPickup" : "ShieldPickup", [health](GameObject& root) {
        root.SetLayer(kIgnoreRaycast);
        // Kinematic and a trigger from the first step on (the pickup makes sure again when it starts).
        root.AddComponent<Rigidbody>().SetIsKinematic(true);
        root.AddComponent<SphereCollider>(0.6f, Vector3(0.0f, 0.6f, 0.0f)).SetIsTrigger(true);
        auto& pickup = root.AddComponent<Pickup>();
        pickup.hp = health;
        pickup.sp = !health;
        pickup.bobbingAmount = 0.3f;
        pickup.verticalBobFrequency = 2.0f;
        pickup.rotatingSpeed = 90.0f;
        pickup.pickupSFX = ClipLibrary::Get("pickup");
        root.AddComponent<Pickups>();
        Scene& s = root.scene();
        const Color tint = health ? Color{0.92f, 0.2f, 0.22f, 1.0f} : Color{0.2f, 0.55f, 1.0f, 1.0f};
        if (health) {
            Solid(Child(s, "Bar", root.transform(), {0.0f, 0.7f, 0.0f}), Mesh::Box({0.7f, 0.22f, 0.22f}), tint);
            Solid(Child(s, "Post", root.transform(), {0.0f, 0.7f, 0.0f}), Mesh::Box({0.22f, 0.7f, 0.22f}), tint);
        } else {
            GameObject& gem = Child(s, "Gem", root.transform(), {0.0f, 0.7f, 0.0f});
            gem.transform().SetLocalEulerAngles({45.0f, 0.0f, 45.0f});
            Solid(gem, Mesh::Box({0.45f, 0.45f, 0.45f}), tint).material->emissive = WithAlpha(tint * 0.4f, 1.0f);
        }
    }};
}

}  // namespace

void MapFeatures::BuildGrass(Scene& scene, const MapLayout& layout, Transform& parent) {
    // Patches of one size share their tufts' mesh (only the material is swapped per patch).
    std::map<std::tuple<float, float, float>, std::shared_ptr<Mesh>> meshes;
    for (size_t i = 0; i < layout.grass.size(); ++i) {
        const MapGrass& g = layout.grass[i];
        GameObject& patch = Child(scene, "Grass " + std::to_string(i), parent, g.position + Vector3(0.0f, g.size.y * 0.5f, 0.0f));
        patch.SetTag(tags::Grass);
        patch.AddComponent<BoxCollider>(g.size).SetIsTrigger(true);
        auto base = Material::Create(g.color);
        base->doubleSided = true;
        std::shared_ptr<Mesh>& mesh = meshes[{g.size.x, g.size.y, g.size.z}];
        if (!mesh) mesh = TuftMesh(g);
        auto& look = patch.AddComponent<MeshRenderer>(mesh, base);
        look.castShadows = false;
        auto& grass = patch.AddComponent<GrassGroup>();
        grass.baseMat = std::move(base);
        grass.hideMat = Material::Create(WithAlpha(g.color, 0.35f));
        grass.hideMat->doubleSided = true;
        grass.renderers = {&look};
    }
}

void MapFeatures::BuildMedkits(Scene& scene, const MapLayout& layout, Transform& parent) {
    for (size_t i = 0; i < layout.medkits.size(); ++i) {
        const MapMedkit& k = layout.medkits[i];
        GameObject& zone = Child(scene, "Medkit " + std::to_string(i), parent, k.position + Vector3(0.0f, k.size.y * 0.5f, 0.0f));
        zone.SetLayer(kIgnoreRaycast);
        zone.AddComponent<BoxCollider>(k.size).SetIsTrigger(true);
        auto& medkit = zone.AddComponent<Medkit>();
        medkit.redTeam = k.redTeam;
        medkit.time = k.time;
        // A pad in the side's colour with a white cross, flat on the ground.
        const Color side = k.redTeam ? Color{0.75f, 0.22f, 0.2f, 1.0f} : Color{0.2f, 0.42f, 0.85f, 1.0f};
        const float y = 0.03f - k.size.y * 0.5f;
        Solid(Child(scene, "Pad", zone.transform(), {0.0f, y, 0.0f}), Mesh::Cylinder(std::min(k.size.x, k.size.z) * 0.5f, 0.06f), side, false);
        Solid(Child(scene, "CrossA", zone.transform(), {0.0f, y + 0.04f, 0.0f}), Mesh::Box({k.size.x * 0.6f, 0.04f, k.size.z * 0.18f}), Color::white, false);
        Solid(Child(scene, "CrossB", zone.transform(), {0.0f, y + 0.04f, 0.0f}), Mesh::Box({k.size.x * 0.18f, 0.04f, k.size.z * 0.6f}), Color::white, false);
    }
}

void MapFeatures::BuildPickups(Scene& scene, const MapLayout& layout, Transform& parent) {
    for (size_t i = 0; i < layout.pickups.size(); ++i) {
        const MapPickup& p = layout.pickups[i];
        GameObject& spot = Child(scene, "Pickups " + std::to_string(i), parent, p.position);
        auto& spawner = spot.AddComponent<TimedProp>();
        spawner.time = p.time;
        spawner.spawnPoint = &spot.transform();
        for (const std::string& kind : p.kinds) spawner.props.push_back(PickupPrefab(kind == "health"));
        Solid(Child(scene, "Plinth", spot.transform(), {0.0f, 0.05f, 0.0f}), Mesh::Cylinder(0.7f, 0.1f), Color{0.35f, 0.37f, 0.4f, 1.0f});
    }
}

ConquerManager* MapFeatures::BuildZone(Scene& scene, const MapLayout& layout, Transform& parent) {
    if (!layout.zone.present) return nullptr;
    const MapVolume& z = layout.zone;
    GameObject& zone = Child(scene, "CaptureZone", parent, z.position + Vector3(0.0f, z.size.y * 0.5f, 0.0f));
    zone.SetLayer(kIgnoreRaycast);
    zone.AddComponent<BoxCollider>(z.size).SetIsTrigger(true);
    auto& manager = zone.AddComponent<ConquerManager>();
    const float y = 0.02f - z.size.y * 0.5f;
    auto& floor = Solid(Child(scene, "Area", zone.transform(), {0.0f, y, 0.0f}), Mesh::Box({z.size.x, 0.04f, z.size.z}),
                        Color{0.98f, 0.8f, 0.2f, 0.45f}, false);
    floor.material->emissive = Color{0.3f, 0.22f, 0.02f, 1.0f};
    // Corner posts with glowing tips mark the zone from afar.
    for (const float sx : {-0.5f, 0.5f}) {
        for (const float sz : {-0.5f, 0.5f}) {
            GameObject& post = Child(scene, "Post", zone.transform(), {z.size.x * sx, y + 1.25f, z.size.z * sz});
            Solid(post, Mesh::Cylinder(0.12f, 2.5f), Color{0.25f, 0.25f, 0.28f, 1.0f});
            Solid(Child(scene, "Tip", post.transform(), {0.0f, 1.35f, 0.0f}), Mesh::Sphere(0.25f), Color{1.0f, 0.82f, 0.2f, 1.0f})
                .material->emissive = Color{0.9f, 0.7f, 0.1f, 1.0f};
        }
    }
    return &manager;
}

Train* MapFeatures::BuildTrack(Scene& scene, const MapLayout& layout, Transform& parent) {
    if (!layout.track.present) return nullptr;
    const MapTrack& t = layout.track;
    // Rails and sleepers over the whole road, both ways from the start.
    GameObject& rails = Child(scene, "Track", parent, t.start);
    const float full = t.length * 2.0f + 4.0f;
    for (const float x : {-0.8f, 0.8f}) {
        Solid(Child(scene, "Rail", rails.transform(), {x, 0.06f, 0.0f}), Mesh::Box({0.12f, 0.12f, full}), Color{0.55f, 0.56f, 0.6f, 1.0f}, false);
    }
    for (float z = -full * 0.5f; z <= full * 0.5f; z += 1.5f) {
        Solid(Child(scene, "Sleeper", rails.transform(), {0.0f, 0.02f, z}), Mesh::Box({2.4f, 0.04f, 0.35f}), Color{0.42f, 0.3f, 0.2f, 1.0f}, false);
    }
    GameObject& payload = Child(scene, "Train", parent, t.start);
    payload.SetTag(tags::TrainArea);
    payload.SetLayer(kIgnoreRaycast);
    payload.AddComponent<BoxCollider>(Vector3(kTrainAreaHalfWidth * 2.0f, 3.0f, kTrainAreaHalfLength * 2.0f),
                                      Vector3(0.0f, 1.5f, 0.0f)).SetIsTrigger(true);
    auto& train = payload.AddComponent<Train>();
    train.roadLength = t.length;
    train.trainTransform = &payload.transform();
    // The wagon is solid for the hero and for bullets; a kinematic body keeps it out of the
    // navigation mesh, which is built once while the wagon is still at the start.
    GameObject& wagon = Child(scene, "Wagon", payload.transform(), {0.0f, 1.0f, 0.0f});
    wagon.SetTag(tags::Wall);
    wagon.AddComponent<Rigidbody>().SetIsKinematic(true);
    wagon.AddComponent<BoxCollider>(Vector3(2.2f, 1.6f, 4.0f));
    Solid(wagon, Mesh::Box({2.2f, 1.6f, 4.0f}), Color{0.86f, 0.55f, 0.16f, 1.0f});
    Solid(Child(scene, "Cargo", wagon.transform(), {0.0f, 1.05f, 0.3f}), Mesh::Box({1.6f, 0.5f, 2.4f}), Color{0.3f, 0.32f, 0.36f, 1.0f});
    GameObject& beacon = Child(scene, "Beacon", wagon.transform(), {0.0f, 1.7f, -1.4f});
    Solid(beacon, Mesh::Sphere(0.3f), Color{1.0f, 0.9f, 0.3f, 1.0f}).material->emissive = Color{1.0f, 0.8f, 0.2f, 1.0f};
    for (const float z : {-1.3f, 1.3f}) {
        for (const float x : {-1.15f, 1.15f}) {
            GameObject& wheel = Child(scene, "Wheel", wagon.transform(), {x, -0.75f, z});
            wheel.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
            Solid(wheel, Mesh::Cylinder(0.35f, 0.2f), Color{0.12f, 0.12f, 0.14f, 1.0f});
        }
    }
    return &train;
}

}  // namespace hf
