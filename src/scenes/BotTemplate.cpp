/*
 * Turns a hero index into a prefab that builds a whole bot when it is run on a root object.
 * BuildBot puts the path agent and the tunnel on the root, then hangs a body below it that carries
 * the hit volume, the Enemy and its behaviour. Helpers add the figure, the bars and the assist
 * trigger last; the bars and the trigger are wired to that Enemy, so it has to exist before they
 * run.
 */
#include "scenes/BotTemplate.h"

#include <string>

#include "game/bots/Assistor.h"
#include "game/bots/BotBehaviour.h"
#include "game/bots/BotSkills.h"
#include "game/bots/BotTeamTint.h"
#include "game/bots/Enemy.h"
#include "game/bots/EnemyTunnel.h"
#include "game/bots/HealthBarColor.h"
#include "game/match/Tags.h"
#include "platform/core/Core.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldLabel.h"

namespace hf {
namespace {

// The behaviour keeps its own object 2 units above the root (which walks on the ground); the
// figure is drawn down from there.
constexpr float kBodyHeight = 2.0f;

// `local` is relative to `parent`, so heights add up along the chain: the head at 0.38 under the
// model (-0.5) under the body (2.0) has its centre 1.88 above the root.
GameObject& Part(GameObject& parent, const char* name, const Vector3& local) {
    GameObject& o = parent.scene().CreateGameObject(name, &parent.transform());
    o.transform().SetLocalPosition(local);
    return o;
}

// Hands back the renderer, not the object, so that BuildFigure can keep its address for tinting.
MeshRenderer& Solid(GameObject& o, std::shared_ptr<Mesh> mesh, const Color& color) {
    return o.AddComponent<MeshRenderer>(std::move(mesh), Material::Create(color));
}

// Torso, head, legs and a gun, relative to the model origin (1.5 above the ground).
void BuildFigure(GameObject& model, BotTeamTint& tint) {
    const Color skin{0.93f, 0.78f, 0.64f, 1.0f};
    const Color dark{0.16f, 0.17f, 0.19f, 1.0f};
    GameObject& torso = Part(model, "Torso", {0.0f, -0.25f, 0.0f});
    // Torso and legs start in the red colour and are listed in `tint.parts`. Head, visor and gun
    // are not in the list, so a change made through it does not reach them.
    tint.parts.push_back(&Solid(torso, Mesh::Capsule(0.3f, 0.95f), tint.red));
    Solid(Part(model, "Head", {0.0f, 0.38f, 0.0f}), Mesh::Sphere(0.2f), skin);
    Solid(Part(model, "Visor", {0.0f, 0.4f, 0.16f}), Mesh::Box({0.28f, 0.09f, 0.08f}), dark);
    for (const float side : {-0.14f, 0.14f}) {
        // The hip is an empty pivot at the top of the leg, so turning it swings the leg from
        // there. It is 1.5 - 0.6 = 0.9 above the ground, and the 0.9 long leg is centred 0.45
        // below it, which puts the foot at 0.
        GameObject& hip = Part(model, side < 0.0f ? "LegL" : "LegR", {side, -0.6f, 0.0f});
        tint.parts.push_back(&Solid(Part(hip, "Leg", {0.0f, -0.45f, 0.0f}), Mesh::Box({0.18f, 0.9f, 0.2f}), tint.red));
    }
    GameObject& gun = Part(model, "Gun", {0.24f, -0.2f, 0.32f});
    Solid(gun, Mesh::Box({0.09f, 0.12f, 0.6f}), dark);
    Part(gun, "Muzzle", {0.0f, 0.0f, 0.32f});
}

void BuildBars(GameObject& body, Enemy& enemy) {
    GameObject& group = Part(body, "HealthBar", {0.0f, 0.3f, 0.0f});
    // Shifted half a bar width to the left to match the left-end pivot: a full bar of width 1 runs
    // from -0.5 to 0.5, centred over the body.
    GameObject& bar = Part(group, "Bar", {-0.5f, 0.0f, 0.0f});
    auto& fill = bar.AddComponent<SpriteRenderer>();
    fill.color = Color{0.9f, 0.25f, 0.2f, 1.0f};
    fill.size = {1.0f, 0.1f};
    fill.pivot = {0.0f, 0.5f};  // the bar shrinks toward its left end
    fill.billboard = true;
    auto& colour = group.AddComponent<HealthBarColor>();
    colour.bar = &fill;
    enemy.healthBarColor = &colour;
    enemy.healthBar = &group;
    enemy.hpbar = &bar;
    auto label = [&](const char* name, float up, float height) -> WorldLabel& {
        auto& l = Part(group, name, {0.0f, up, 0.0f}).AddComponent<WorldLabel>(" ");
        l.worldHeight = height;
        return l;
    };
    enemy.hpText = &label("Hp", -0.16f, 0.14f);
    enemy.nameText = &label("Name", 0.2f, 0.22f);
    // Takes the same spot and size as the other name label and differs in colour, so the two
    // overlap if both are shown.
    enemy.red_nameText = &label("RedName", 0.2f, 0.22f);
    enemy.red_nameText->color = Color{1.0f, 0.78f, 0.74f, 1.0f};
    enemy.nameText->color = Color{0.78f, 0.88f, 1.0f, 1.0f};
}

void BuildAssistor(GameObject& body, Enemy& enemy) {
    LayerMask::SetLayerName(BotTemplate::kAssistorLayer, BotTemplate::kAssistorLayerName);
    GameObject& assist = Part(body, "Assistor", Vec3::zero);
    assist.SetTag(tags::Assistor);
    assist.SetLayer(BotTemplate::kAssistorLayer);
    auto& capsule = assist.AddComponent<CapsuleCollider>(0.8f, 2.2f, 1, Vector3(0.0f, -1.0f, 0.0f));
    capsule.SetIsTrigger(true);
    auto& assistor = assist.AddComponent<Assistor>();
    assistor.col = &capsule;
    assistor.enemy = &enemy;
    assistor.enemyObj = &body;
    assistor.center = &Part(body, "AssistCenter", {0.0f, -0.6f, 0.0f}).transform();
    enemy.assistor = &assistor;
}

void BuildBot(GameObject& root, int hero) {
    Scene& s = root.scene();
    auto& tunnel = root.AddComponent<EnemyTunnel>();
    auto& agent = root.AddComponent<NavMeshAgent>();
    agent.SetSpeed(3.5f);

    GameObject& body = s.CreateGameObject("Body", &root.transform());
    body.transform().SetLocalPosition({0.0f, kBodyHeight, 0.0f});
    // The hit volume: a trigger bullets fly into, from the feet to the top of the head.
    body.AddComponent<BoxCollider>(Vector3(0.8f, 1.9f, 0.8f), Vector3(0.0f, -1.05f, 0.0f)).SetIsTrigger(true);
    auto& enemy = body.AddComponent<Enemy>();
    auto& bot = body.AddComponent<BotBehaviour>();
    enemy.botIndex = hero;
    enemy.bot = &bot;
    enemy.botSkills = &body.AddComponent<BotSkills>();
    enemy.head_area = &Part(body, "HeadArea", {0.0f, -0.35f, 0.0f});
    enemy.body_area = &Part(body, "BodyArea", {0.0f, -1.4f, 0.0f});
    bot.main = &enemy;
    bot.parent = &root;
    bot.agent = &agent;
    tunnel.enemy = &enemy;

    GameObject& model = Part(body, "Model", {0.0f, -0.5f, 0.0f});
    bot.model = &model.transform();
    auto& tint = body.AddComponent<BotTeamTint>();
    tint.enemy = &enemy;
    BuildFigure(model, tint);
    BuildBars(body, enemy);
    BuildAssistor(body, enemy);
}

}  // namespace

Prefab BotTemplate::Build(int hero) {
    // The closure holds its own copy of the index, so the prefab can be run long after Build has
    // returned.
    return Prefab{"Bot " + std::to_string(hero), [hero](GameObject& root) { BuildBot(root, hero); }};
}

}  // namespace hf
