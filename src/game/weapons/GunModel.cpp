#include "game/weapons/GunModel.h"

#include <algorithm>

#include "game/weapons/GunAnimator.h"
#include "game/weapons/GunHeatPose.h"
#include "game/weapons/WeaponAnimations.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"

namespace hf {
namespace {

GameObject& Piece(GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh, const Color& color,
                 const Vector3& localPosition, const Vector3& euler = Vec3::zero) {
    GameObject& piece = parent.scene().CreateGameObject(name, &parent.transform());
    piece.transform().SetLocalPosition(localPosition);
    piece.transform().SetLocalEulerAngles(euler);
    auto& r = piece.AddComponent<MeshRenderer>(std::move(mesh), Material::Create(color));
    r.castShadows = false;
    return piece;
}

// A flash that plays once when it is created; the gun destroys it after two seconds.
Prefab MuzzleFlash() {
    return Prefab{"MuzzleFlash", [](GameObject& root) {
                      ParticleSettings flash = ParticlePresets::MuzzleFlash();
                      // Half a metre from the eye the world-sized flash would hide the target.
                      flash.startSize = {0.04f, 0.08f};
                      flash.startSpeed = {0.2f, 0.8f};
                      flash.endSizeMultiplier = 1.4f;
                      flash.playOnAwake = true;
                      flash.looping = false;
                      root.AddComponent<ParticleSystem>(flash);
                  }};
}


// The pieces are laid out at full size and the model drawn a little smaller, so the gun and
// both hands fit the lower right of the view.
constexpr float kModelScale = 0.8f;
// The bore's height above the receiver's centre; the muzzle sits on it.
constexpr float kBoreHeight = 0.02f;
const Color kSteel{0.1f, 0.1f, 0.12f, 1.0f};
const Color kGlove{0.8f, 0.6f, 0.42f, 1.0f};  // tan leather, so the hands read against the dark gun
const Color kSleeve{0.2f, 0.42f, 0.9f, 1.0f};  // the hero fights for blue
const Color kSight{1.0f, 0.55f, 0.15f, 1.0f};

Color Shade(const Color& c, float f) { return (c * f).WithAlpha(1.0f); }

// Receiver, stock, magazine, handguard, barrel with its muzzle brake, and the sights: the
// proportions follow the tuning (a short barrel has no stock, a multi-shot gun a thick barrel
// and a pump). Returns the barrel tip's z.
float BuildBody(GameObject& model, const GunTuning& t) {
    const float barrel = t.barrelLength;
    const bool shotgun = t.bulletsPerShot > 1;
    const bool longGun = barrel >= 0.35f;
    Piece(model, "Body", Mesh::Box(Vector3(0.075f, 0.1f, 0.3f)), t.color, Vector3(0.0f));
    Piece(model, "Grip", Mesh::Box(Vector3(0.055f, 0.14f, 0.065f)), Shade(t.color, 0.6f), Vector3(0.0f, -0.1f, -0.08f),
          Vector3(-15.0f, 0.0f, 0.0f));
    if (longGun) {
        Piece(model, "Stock", Mesh::Box(Vector3(0.06f, 0.085f, 0.22f)), Shade(t.color, 0.7f), Vector3(0.0f, -0.02f, -0.25f));
    }
    if (!shotgun) {
        Piece(model, "Magazine", Mesh::Box(Vector3(0.05f, 0.14f, 0.07f)), kSteel, Vector3(0.0f, -0.11f, 0.07f),
              Vector3(12.0f, 0.0f, 0.0f));
    }
    const float guard = std::min(0.24f, barrel * 0.6f);
    Piece(model, shotgun ? "Pump" : "Handguard", Mesh::Box(Vector3(0.07f, 0.07f, guard)), Shade(t.color, 0.8f),
          Vector3(0.0f, shotgun ? -0.02f : 0.0f, 0.15f + guard * 0.5f));
    // A cylinder stands along Y; tip it forward along +Z.
    const float bore = shotgun ? 0.03f : 0.016f;
    Piece(model, "Barrel", Mesh::Cylinder(bore, barrel, 10), kSteel, Vector3(0.0f, kBoreHeight, 0.15f + barrel * 0.5f),
          Vector3(90.0f, 0.0f, 0.0f));
    const float tip = 0.15f + barrel;
    Piece(model, "MuzzleBrake", Mesh::Cylinder(bore + 0.01f, 0.05f, 10), kSteel, Vector3(0.0f, kBoreHeight, tip - 0.025f),
          Vector3(90.0f, 0.0f, 0.0f));
    Piece(model, "RearSight", Mesh::Box(Vector3(0.03f, 0.022f, 0.025f)), kSteel, Vector3(0.0f, 0.061f, -0.09f));
    Piece(model, "FrontSight", Mesh::Box(Vector3(0.012f, 0.05f, 0.012f)), kSight, Vector3(0.0f, 0.05f, tip - 0.07f));
    return tip;
}

// Gloved hands on the grip and under the handguard, each with its sleeved forearm reaching
// back toward the camera, so the gun is held in both hands.
void BuildHands(GameObject& model) {
    GameObject& right = Piece(model, "HandR", Mesh::Box(Vector3(0.075f, 0.09f, 0.1f)), kGlove,
                              Vector3(0.012f, -0.11f, -0.085f), Vector3(-15.0f, 0.0f, 0.0f));
    Piece(right, "ForearmR", Mesh::Box(Vector3(0.085f, 0.085f, 0.36f)), kSleeve, Vector3(0.04f, -0.04f, -0.2f),
          Vector3(10.0f, 14.0f, 0.0f));
    // The left hand wraps the handguard's near side, where the camera sees it.
    GameObject& left = Piece(model, "HandL", Mesh::Box(Vector3(0.06f, 0.085f, 0.12f)), kGlove, Vector3(-0.045f, -0.03f, 0.25f),
                             Vector3(0.0f, 0.0f, 20.0f));
    Piece(left, "ForearmL", Mesh::Box(Vector3(0.085f, 0.085f, 0.42f)), kSleeve, Vector3(-0.11f, -0.07f, -0.17f),
          Vector3(12.0f, -34.0f, 0.0f));
}
}  // namespace

void GunModel::Apply(const GunTuning& t, WeaponController& gun) {
    gun.weaponName = t.name;
    gun.shootType = t.shootType;
    gun.delayBetweenShots = t.delayBetweenShots;
    gun.bulletSpreadAngle = t.bulletSpreadAngle;
    gun.bulletsPerShot = t.bulletsPerShot;
    gun.recoilForce = t.recoilForce;
    gun.aimZoomRatio = t.aimZoomRatio;
    gun.ammoReloadRate = t.ammoReloadRate;
    gun.lockReloadRate = t.lockReloadRate;
    gun.ammoReloadDelay = t.ammoReloadDelay;
    gun.maxAmmo = t.maxAmmo;
    gun.shootSFX = ClipLibrary::Get(t.shotClip);
    gun.changeWeaponSFX = ClipLibrary::Get("weapon_switch");
}

Prefab GunModel::Build(const GunTuning& tuning) {
    return Prefab{tuning.name, [tuning](GameObject& root) {
                      // The animator kicks and scales "Model" about scale 1; the heat pose moves
                      // "Pose" inside it, which carries the drawn size.
                      GameObject& model = root.scene().CreateGameObject("Model", &root.transform());
                      GameObject& pose = root.scene().CreateGameObject("Pose", &model.transform());
                      pose.transform().SetLocalScale(Vector3(kModelScale));
                      const float tip = BuildBody(pose, tuning);
                      BuildHands(pose);
                      // Just past the barrel's end, so the flash blooms in front of the tip.
                      GameObject& muzzle = root.scene().CreateGameObject("Muzzle", &root.transform());
                      muzzle.transform().SetLocalPosition(Vector3(0.0f, kBoreHeight, tip + 0.02f) * kModelScale);
                      auto& audio = root.AddComponent<AudioSource>();
                      audio.outputGroup = "Weapons";
                      auto& gun = root.AddComponent<WeaponController>();
                      Apply(tuning, gun);
                      gun.weaponRoot = &model;
                      gun.weaponMuzzle = &muzzle.transform();
                      gun.muzzleFlashTemplate = MuzzleFlash();
                      auto& anim = root.AddComponent<Animator>(GunAnimator::Controller());
                      auto& firing = root.AddComponent<WeaponAnimations>();
                      firing.automatic = tuning.shootType == WeaponShootType::Automatic;
                      firing.anim = &anim;
                      auto& heat = root.AddComponent<GunHeatPose>();
                      heat.gun = &gun;
                      heat.pose = &pose.transform();
                  }};
}

}  // namespace hf
