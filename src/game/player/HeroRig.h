#pragma once
// Assembles the local hero in a map scene from the hero catalog: the root (Player, bullet pool,
// hero loader, weapon tray) at the spawn point; the `core` body (character controller and the
// movement controller with its body health, aim point and sound source, weapon manager and its
// input handler, the hit volume tagged "Player" with PlayerTunnel and PlayerBody) with the
// first-person camera (which carries auto-shoot) and the weapon camera; the death camera and
// its target; the audio listener. Call it inside a scene build; the hero selected by the stored
// "hero" is loaded when the scene starts.
#include "game/player/HeroCatalog.h"

namespace hf {

class GameObject;
class Scene;
class Player;

struct HeroRigOptions {
    int weaponLayer = 10;  // named kWeaponLayerName; drawn only by the weapon camera
    int bulletLayer = 9;   // named BulletPool::kBulletLayerName
    int bulletCount = 40;
    // Camera height until the movement controller takes over (capsule height x its ratio).
    float eyeHeight = 1.6f;
};

class HeroRig {
public:
    static constexpr const char* kWeaponLayerName = "FirstPersonWeapon";
    static constexpr const char* kHitVolumeName = "HitVolume";

    // The hit volume under the player's `core` (tagged "Player", it walks with the body), or
    // null when the player was not built here. Bots take it as the hero: a sight ray that meets
    // it confirms a target of that tag.
    static GameObject* HitVolume(const Player& player);

    static Player& Build(Scene& scene, const HeroCatalog& catalog, const Vector3& spawn,
                         const HeroRigOptions& options = {});
};

}  // namespace hf
