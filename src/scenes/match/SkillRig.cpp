/*
 * Builds the objects of a bag thrower and wires them together. BuildHand does the shared work:
 * hand, bag, cloud, animation and the pointers between them; its callers add just the owner.
 * AddPlayerBag does so at once on the player's camera, while WithBag wraps a prefab's build
 * function so that each bot made from it gets a hand, bag and cloud of its own.
 */
#include "scenes/match/SkillRig.h"

#include "game/bots/BotBehaviour.h"
#include "game/bots/PoisonProp.h"
#include "game/player/Player.h"
#include "game/skills/BagThrower.h"
#include "game/skills/SkillAnimationHandler.h"
#include "game/skills/ToxicantBag.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"

namespace hf {
namespace {

constexpr float kBagSize = 0.28f;

// The hand comes up with the bag from below and behind where it rests, then flicks forward
// and lets go there. The track moves the hand in its parent's space, so it is laid about the
// hand's own rest place (`rest`): a hand at the camera must never pass through the eye.
std::shared_ptr<const AnimatorController> ThrowController(const Vector3& rest) {
    // For a rest place of (-0.32, -0.22, 0.55) the move starts at (-0.32, -0.47, 0.45), still in
    // front of the camera. It is over at 0.25, before "ThrowBag" at 0.3, so the bag leaves from
    // the rest place.
    return AnimatorController::Builder()
        .State("idle", 1.0f).Loop()
        .State("throw", 0.5f)
            .Event(0.05f, "ActivateBag")
            .Move("", rest + Vector3(0.0f, -0.25f, -0.1f), rest, 0.0f, 0.25f, Easing::EaseOut)
            .Event(0.3f, "ThrowBag")
        .Transition("throw", "idle")
        .Build();
}

GameObject& BuildCloud(Scene& scene, const ToxicBagTuning& t) {
    GameObject& cloud = scene.CreateGameObject("PoisonCloud");
    cloud.AddComponent<SphereCollider>(t.cloudRadius).SetIsTrigger(true);
    auto& prop = cloud.AddComponent<PoisonProp>();
    prop.redTeamTag = t.redTeamTag;
    prop.blueTeamTag = t.blueTeamTag;
    prop.damage = t.damage;
    prop.UpdateTag();
    cloud.SetLayer(ToxicantBag::kCloudLayer);
    cloud.SetActive(false);
    return cloud;
}

// The hand under `parent` at `local`, with the bag in it pointing its downward axis forward.
BagThrower& BuildHand(GameObject& parent, const Vector3& local, const ToxicBagTuning& t) {
    Scene& scene = parent.scene();
    GameObject& hand = scene.CreateGameObject("BagHand", &parent.transform());
    hand.transform().SetLocalPosition(local);
    GameObject& bagObj = scene.CreateGameObject("ToxicantBag", &hand.transform());
    bagObj.transform().SetLocalRotation(Quat::FromToRotation(-Vec3::up, Vec3::forward));
    // The mesh is 0.28 wide and deep but 0.364 tall (0.28 * 1.3); the box collider below stays a
    // 0.28 cube.
    auto& look = bagObj.AddComponent<MeshRenderer>(Mesh::Box(Vector3(kBagSize, kBagSize * 1.3f, kBagSize)),
                                                   Material::Create(Color{0.35f, 0.62f, 0.2f, 1.0f}));
    look.castShadows = false;
    auto& body = bagObj.AddComponent<Rigidbody>();
    // Kinematic, so gravity does not pull the bag out of the hand it hangs on.
    body.SetIsKinematic(true);
    bagObj.AddComponent<SphereCollider>(kBagSize).SetIsTrigger(true);
    auto& box = bagObj.AddComponent<BoxCollider>(Vector3(kBagSize));
    box.SetIsTrigger(true);
    GameObject& cloud = BuildCloud(scene, t);
    auto& bag = bagObj.AddComponent<ToxicantBag>();
    bag.collider = &box;
    bag.rb = &body;
    bag.normalParent = &hand;
    bag.poison = &cloud;
    bag.time = t.gasSeconds;
    bag.force = t.force;
    // Sized from the trigger's radius: a cloudRadius of 4 gives the preset 2, so one tuning value
    // changes both gas and trigger.
    bag.gas = &cloud.AddComponent<ParticleSystem>(ParticlePresets::GasCloud(t.cloudRadius * 0.5f));
    bagObj.SetActive(false);

    auto& handler = hand.AddComponent<SkillAnimationHandler>();
    handler.bag = &bag;
    handler.bagObject = &bagObj;
    auto& thrower = hand.AddComponent<BagThrower>();
    // The controller gets the same `local` the hand was placed at, so the move ends exactly where
    // the hand rests.
    thrower.anim = &hand.AddComponent<Animator>(ThrowController(local));
    thrower.bag = &bag;
    thrower.cloud = cloud.GetComponent<PoisonProp>();
    thrower.hand = &hand.transform();
    thrower.throwRange = t.botThrowRange;
    thrower.cooldown = t.botCooldown;
    return thrower;
}

}  // namespace

BagThrower* SkillRig::AddPlayerBag(Player& player, const ToxicBagTuning& t) {
    if (!player.cam) return nullptr;
    BagThrower& thrower = BuildHand(*player.cam, Vector3(-0.32f, -0.22f, 0.55f), t);
    thrower.player = true;
    // Set for the player's bag alone; a bot's bag keeps the default carrier.
    thrower.bag->carrier = player.coreController;
    return &thrower;
}

Prefab SkillRig::WithBag(Prefab bot, const ToxicBagTuning& t) {
    // The lambda copies this function and the tuning, so the new prefab does not depend on the
    // arguments once WithBag has returned.
    auto build = bot.build;
    return Prefab{bot.name, [build, t](GameObject& root) {
                      // The original build has to run first: it makes the "Body" that is looked up
                      // next.
                      build(root);
                      Transform* body = root.transform().Find("Body");
                      auto* behaviour = body ? body->gameObject().GetComponent<BotBehaviour>() : nullptr;
                      if (!behaviour) {
                          Log::Error("A bot template has no Body with a BotBehaviour; it carries no bag");
                          // The bot itself is already built at this point and stays in the scene.
                          return;
                      }
                      BagThrower& thrower = BuildHand(body->gameObject(), Vector3(0.35f, -0.6f, 0.0f), t);
                      thrower.bot = behaviour;
                  }};
}

}  // namespace hf
