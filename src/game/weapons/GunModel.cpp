#include "game/weapons/GunModel.h"

#include "game/weapons/GunAnimator.h"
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
                      flash.playOnAwake = true;
                      flash.looping = false;
                      root.AddComponent<ParticleSystem>(flash);
                  }};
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
                      GameObject& model = root.scene().CreateGameObject("Model", &root.transform());
                      const float barrel = tuning.barrelLength;
                      Piece(model, "Body", Mesh::Box(Vector3(0.08f, 0.1f, 0.3f)), tuning.color, Vector3(0.0f));
                      Piece(model, "Grip", Mesh::Box(Vector3(0.06f, 0.14f, 0.06f)), (tuning.color * 0.7f).WithAlpha(1.0f),
                           Vector3(0.0f, -0.1f, -0.08f), Vector3(-15.0f, 0.0f, 0.0f));
                      // A cylinder stands along Y; tip it forward along +Z.
                      Piece(model, "Barrel", Mesh::Cylinder(0.02f, barrel), Color(0.1f, 0.1f, 0.12f, 1.0f),
                           Vector3(0.0f, 0.02f, 0.15f + barrel * 0.5f), Vector3(90.0f, 0.0f, 0.0f));
                      GameObject& muzzle = root.scene().CreateGameObject("Muzzle", &root.transform());
                      muzzle.transform().SetLocalPosition(Vector3(0.0f, 0.02f, 0.15f + barrel));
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
                  }};
}

}  // namespace hf
