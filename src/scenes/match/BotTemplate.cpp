#include "scenes/match/BotTemplate.h"

#include <string>

#include "game/bots/AI.h"
#include "game/bots/Agent.h"
#include "game/bots/AnimatorHandler.h"
#include "game/bots/Assistor.h"
#include "game/bots/BotBehaviour.h"
#include "game/bots/BotSkills.h"
#include "game/bots/BotTeamTint.h"
#include "game/bots/Enemy.h"
#include "game/bots/EnemyTunnel.h"
#include "game/bots/HealthBarColor.h"
#include "game/bots/PersonalSpace.h"
#include "game/bots/RaycastManager.h"
#include "game/bots/RigController.h"
#include "game/match/Tags.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Core.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldLabel.h"
#include "platform/render/WorldTag.h"
#include "scenes/match/BotFigure.h"

namespace hf {
namespace {

// The behaviour keeps its own object 2 units above the root (which walks on the ground); the
// figure is drawn down from there.
constexpr float kBodyHeight = 2.0f;

GameObject& Part(GameObject& parent, const char* name, const Vector3& local) {
    GameObject& o = parent.scene().CreateGameObject(name, &parent.transform());
    o.transform().SetLocalPosition(local);
    return o;
}

// Eyes of the sight rays, relative to the behaviour's object: inside the figure's chest, so
// a level ray meets the hit volumes of bots and of the player.
constexpr float kEyeHeight = -0.6f;

// The aim turns a bone at most `reach` degrees from the figure's own facing: the look target
// eases across to a new opponent and may pass beside or through the bot, and an arm turned
// with it would swing across the body and out at whoever stands close.
RigController& Rig(GameObject& bone, Transform& lookTarget, float speed, float reach) {
    auto& layer = bone.AddComponent<RigLayer>();
    layer.AddAim(bone.transform(), lookTarget, Vec3::forward, 1.0f, reach);
    layer.weight = 0.0f;
    auto& controller = bone.AddComponent<RigController>();
    controller.rig = &layer;
    controller.speed = speed;
    return controller;
}

// Sight, aim pivot, look target, rigs, animator, muzzle flash and shot sound.
void BuildCombat(GameObject& root, GameObject& body, GameObject& model, GameObject& muzzle, BotBehaviour& bot) {
    auto& eyes = Part(body, "Eyes", {0.0f, kEyeHeight, 0.0f}).AddComponent<RaycastManager>();
    eyes.bot = &bot;
    bot.raycastManager = &eyes;
    bot.rot = &Part(root, "AimPivot", {0.0f, kBodyHeight, 0.0f}).transform();
    // The figure looks along the body's backward axis.
    Transform& lookTarget = Part(body, "LookTarget", {0.0f, kEyeHeight, -6.0f}).transform();
    bot.lookTarget = &lookTarget;
    Transform* figure = model.transform().Find("Figure");
    bot.rigControllers.push_back(&Rig(figure->Find("Gun")->gameObject(), lookTarget, 8.0f, BotTemplate::kGunReach));
    bot.headRig = &Rig(figure->Find("Head")->gameObject(), lookTarget, 4.0f, BotTemplate::kHeadReach);
    auto& anim = model.AddComponent<Animator>(BotFigure::Controller());
    bot.anim = &anim;
    model.AddComponent<AnimatorHandler>().anim = &anim;
    bot.bulletPos = &muzzle.transform();
    bot.muzzleFlash = &muzzle.AddComponent<ParticleSystem>(ParticlePresets::MuzzleFlash());
    auto& sound = muzzle.AddComponent<AudioSource>();
    sound.clip = ClipLibrary::Get("shot_rifle");
    sound.spatialBlend = 1.0f;
    sound.volume = 0.6f;
    bot.shotSound = &sound;
}

// The name tag: the game keeps the name labels, the number and the bar's sprite up to date;
// the tag paints them together as one piece (see WorldTag), so none draws on its own.
void BuildBars(GameObject& body, Enemy& enemy) {
    GameObject& group = Part(body, "HealthBar", {0.0f, 0.3f, 0.0f});
    GameObject& bar = Part(group, "Bar", {-0.5f, 0.0f, 0.0f});
    auto& fill = bar.AddComponent<SpriteRenderer>();
    fill.color = Color{0.9f, 0.25f, 0.2f, 1.0f};
    fill.size = {1.0f, 0.1f};
    fill.pivot = {0.0f, 0.5f};  // the bar shrinks toward its left end
    fill.billboard = true;
    fill.SetEnabled(false);
    auto& colour = group.AddComponent<HealthBarColor>();
    colour.bar = &fill;
    enemy.healthBarColor = &colour;
    enemy.healthBar = &group;
    enemy.hpbar = &bar;
    auto label = [&](const char* name) -> WorldLabel& {
        auto& l = Part(group, name, Vec3::zero).AddComponent<WorldLabel>(" ");
        l.standalone = false;
        return l;
    };
    enemy.hpText = &label("Hp");
    enemy.nameText = &label("Name");
    enemy.red_nameText = &label("RedName");
    enemy.red_nameText->color = Color{1.0f, 0.8f, 0.76f, 1.0f};
    enemy.nameText->color = Color{0.8f, 0.9f, 1.0f, 1.0f};
    auto& tag = group.AddComponent<WorldTag>();
    tag.names = {enemy.nameText, enemy.red_nameText};
    tag.value = enemy.hpText;
    tag.bar = &fill;
    tag.offset = {0.0f, 0.1f, 0.0f};
}

void BuildAssistor(GameObject& body, Enemy& enemy) {
    LayerMask::SetLayerName(BotTemplate::kAssistorLayer, BotTemplate::kAssistorLayerName);
    // The capsule is for aim rays only: nothing reacts to its trigger contacts, so its layer
    // pairs with none and costs no narrow phase.
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
        Physics::IgnoreLayerCollision(BotTemplate::kAssistorLayer, layer, true);
    }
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
    // Opponents hold the root as their target and re-check it against its tag, so the root
    // carries a side: "Blue" here, and loading a red or free-for-all bot retags it "Red".
    root.SetTag(tags::Blue);
    auto& tunnel = root.AddComponent<EnemyTunnel>();
    auto& agent = root.AddComponent<NavMeshAgent>();
    agent.SetSpeed(BotFigure::kWalkSpeed);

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

    root.AddComponent<Agent>();
    root.AddComponent<AI>();
    GameObject& model = Part(body, "Model", {0.0f, -0.5f, 0.0f});
    // The figure faces the body's backward axis (see BotBehaviour).
    model.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    bot.model = &model.transform();
    auto& tint = body.AddComponent<BotTeamTint>();
    tint.enemy = &enemy;
    GameObject& muzzle = BotFigure::Build(model, hero, tint.red, &tint.parts);
    BuildCombat(root, body, model, muzzle, bot);
    BuildBars(body, enemy);
    BuildAssistor(body, enemy);
}

}  // namespace

Prefab BotTemplate::Build(int heroIndex, Transform* keepClearOf) {
    Ref<Transform> other = keepClearOf;
    return Prefab{"Bot " + std::to_string(heroIndex), [heroIndex, other](GameObject& root) {
                      BuildBot(root, heroIndex);
                      if (other) root.AddComponent<PersonalSpace>().other = other;
                  }};
}

}  // namespace hf
