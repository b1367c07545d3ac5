#include "game/player/HeroRig.h"

#include "game/match/Tags.h"
#include "game/player/Actor.h"
#include "game/player/AutoShoot.h"
#include "game/player/CamTarget.h"
#include "game/player/Health.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/DeadCam.h"
#include "game/player/Player.h"
#include "game/player/PlayerBody.h"
#include "game/player/PlayerHeroManager.h"
#include "game/player/PlayerInputHandler.h"
#include "game/player/PlayerTunnel.h"
#include "game/skills/UltiManager.h"
#include "game/weapons/BulletPool.h"
#include "game/weapons/GunModel.h"
#include "game/weapons/PlayerWeaponTray.h"
#include "game/weapons/PlayerWeaponsManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace hf {
namespace {

GameObject& Child(Scene& s, const char* name, GameObject& parent, const Vector3& local = Vec3::zero) {
    GameObject& o = s.CreateGameObject(name, &parent.transform());
    o.transform().SetLocalPosition(local);
    return o;
}

// The socket and its three rest positions, in the first-person camera's space.
void BuildWeaponSocket(Scene& s, GameObject& cam, PlayerWeaponsManager& manager) {
    GameObject& socket = Child(s, "WeaponSocket", cam);
    manager.weaponParentSocket = &socket.transform();
    manager.defaultWeaponPosition = &Child(s, "DefaultWeaponPosition", cam, Vector3(0.21f, -0.19f, 0.42f)).transform();
    manager.aimingWeaponPosition = &Child(s, "AimingWeaponPosition", cam, Vector3(0.0f, -0.15f, 0.4f)).transform();
    manager.downWeaponPosition = &Child(s, "DownWeaponPosition", cam, Vector3(0.21f, -0.8f, 0.42f)).transform();
}

// The movement controller with its body health, aim point and sounds; off until the player's
// start delay ends, like the input handler.
PlayerCharacterController& BuildMovement(Scene& s, GameObject& core, Camera& camera) {
    core.AddComponent<Health>();
    core.AddComponent<Actor>().aimPoint = &Child(s, "AimPoint", core).transform();
    auto& sounds = core.AddComponent<AudioSource>();
    auto& move = core.AddComponent<PlayerCharacterController>();
    move.playerCamera = &camera;
    move.audioSource = &sounds;
    move.mouseRotationSpeed = 150.0f;
    move.footstepSFXFrequency = 0.4f;
    move.footstepSFX = ClipLibrary::Get("footstep");
    move.jumpSFX = ClipLibrary::Get("jump");
    move.landSFX = ClipLibrary::Get("land");
    move.fallDamageSFX = ClipLibrary::Get("fall_damage");
    move.assist_head = &Child(s, "AssistHead", camera.gameObject());
    move.SetEnabled(false);
    return move;
}

}  // namespace

Player& HeroRig::Build(Scene& s, const HeroCatalog& catalog, const Vector3& spawn, const HeroRigOptions& o) {
    LayerMask::SetLayerName(o.weaponLayer, kWeaponLayerName);
    const LayerMaskBits weaponBit = LayerMask::Bit(o.weaponLayer);

    GameObject& root = s.CreateGameObject("Player");
    root.transform().SetPosition(spawn);
    auto& player = root.AddComponent<Player>();
    // Health comes back slowly and only after a lull, so a hero caught by several bots falls.
    player.regenTime = 5.0f;
    player.regenRate = 6.0f;

    GameObject& core = Child(s, "core", root);
    auto& body = core.AddComponent<CharacterController>();
    body.SetCenter(Vector3(0.0f, 0.9f, 0.0f));
    body.SetHeight(1.8f);
    constexpr float kBodyRadius = 0.4f;
    body.SetRadius(kBodyRadius);
    // Thinner than the ground probe of a falling body, so a landing is always seen.
    body.SetSkinWidth(0.02f);
    GameObject& hitVolume = Child(s, kHitVolumeName, core);
    hitVolume.SetTag(tags::Player);
    // Wider than the body capsule: bot sight rays stop at the first collider they meet and only
    // a "Player" hit counts, so the tagged volume must be what they meet first.
    hitVolume.AddComponent<CapsuleCollider>(kBodyRadius + 0.05f, 1.8f, 1, Vector3(0.0f, 0.9f, 0.0f)).SetIsTrigger(true);
    hitVolume.AddComponent<PlayerTunnel>().player_script = &player;
    hitVolume.AddComponent<PlayerBody>();

    GameObject& cam = Child(s, "cam", core, Vector3(0.0f, o.eyeHeight, 0.0f));
    cam.SetTag("MainCamera");
    auto& worldCamera = cam.AddComponent<Camera>();
    worldCamera.cullingMask = LayerMask::Everything & ~weaponBit;
    GameObject& weaponCamObj = Child(s, "WeaponCamera", cam);
    auto& weaponCamera = weaponCamObj.AddComponent<Camera>();
    weaponCamera.cullingMask = weaponBit;
    weaponCamera.depth = 1.0f;
    weaponCamera.clearFlags = CameraClearFlags::Depth;
    weaponCamera.nearClipPlane = 0.01f;

    auto& input = core.AddComponent<PlayerInputHandler>();
    input.SetEnabled(false);  // control starts after the player's start delay
    PlayerCharacterController& movement = BuildMovement(s, core, worldCamera);
    auto& manager = core.AddComponent<PlayerWeaponsManager>();
    manager.characterController = &movement;
    manager.weaponCamera = &weaponCamera;
    manager.mainCamera = &worldCamera;
    manager.FPSWeaponLayer = weaponBit;
    // The gun rests 0.42 in front of the eye: a kick of a tenth of that reads as a kick, more
    // would pull the gun (and its muzzle) into the camera.
    manager.maxRecoilDistance = 0.1f;
    manager.player = &player;
    BuildWeaponSocket(s, cam, manager);
    // The camera's position and forward axis are the aiming ray; the hero's own bullets and
    // gun model never block it.
    auto& autoShoot = cam.AddComponent<AutoShoot>();
    autoShoot.hitMask = Physics::DefaultRaycastLayers & ~LayerMask::Bit(o.bulletLayer) & ~weaponBit;
    autoShoot.manager = &manager;
    autoShoot.controller = &movement;
    autoShoot.player = &player;
    manager.autoShoot = &autoShoot;
    input.autoShoot = &autoShoot;

    GameObject& camTarget = s.CreateGameObject("CamTarget");
    camTarget.transform().SetPosition(spawn);
    camTarget.AddComponent<CamTarget>().startPoint = spawn;
    GameObject& deadCamObj = s.CreateGameObject("DeadCam");
    deadCamObj.AddComponent<Camera>().cullingMask = LayerMask::Everything & ~weaponBit;
    auto& deadCam = deadCamObj.AddComponent<DeadCam>();
    deadCam.target = &camTarget;
    deadCam.player = &player;
    deadCamObj.SetActive(false);

    GameObject& audio = s.CreateGameObject("PlayerAudio");
    audio.AddComponent<AudioListener>();

    auto& pool = root.AddComponent<BulletPool>();
    pool.Populate(o.bulletCount, catalog.bulletTables(), o.bulletLayer, ClipLibrary::Get("impact"));
    auto& tray = root.AddComponent<PlayerWeaponTray>();
    for (const HeroEntry& hero : catalog.heroes) tray.primaryWeapons.push_back(GunModel::Build(hero.gun));
    tray.manager = &manager;
    tray.player = &player;
    auto& heroes = root.AddComponent<PlayerHeroManager>();
    heroes.database = catalog.heroData();
    heroes.player = &player;
    heroes.weapon = &tray;
    // After the hero loader, so the ultimate starts charged to the loaded hero's charge.
    auto& ulti = root.AddComponent<UltiManager>();
    ulti.player = &player;
    heroes.ulti = &ulti;
    player.ultiManager = &ulti;

    player.core = &core;
    player.cam = &cam;
    player.deadCam = &deadCamObj;
    player.audio = &audio;
    player.rotationObject = &Child(s, "HitDirection", core);
    player.controller = &body;
    player.playerInputHandler = &input;
    player.coreController = &movement;
    player.bulletPool = &pool;
    player.autoShoot = &autoShoot;
    return player;
}

GameObject* HeroRig::HitVolume(const Player& player) {
    Transform* found = player.core ? player.core->transform().Find(kHitVolumeName) : nullptr;
    return found ? &found->gameObject() : nullptr;
}

}  // namespace hf
