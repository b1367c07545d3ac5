#include "game/weapons/GunModel.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hf {
namespace {

GameObject& Part(GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh, const Color& color,
                 const Vector3& localPosition, const Vector3& euler = Vec3::zero) {
    GameObject& part = parent.scene().CreateGameObject(name, &parent.transform());
    part.transform().SetLocalPosition(localPosition);
    part.transform().SetLocalEulerAngles(euler);
    auto& r = part.AddComponent<MeshRenderer>(std::move(mesh), Material::Create(color));
    r.castShadows = false;
    return part;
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
                      Part(model, "Body", Mesh::Box(Vector3(0.08f, 0.1f, 0.3f)), tuning.color, Vector3(0.0f));
                      Part(model, "Grip", Mesh::Box(Vector3(0.06f, 0.14f, 0.06f)), (tuning.color * 0.7f).WithAlpha(1.0f),
                           Vector3(0.0f, -0.1f, -0.08f), Vector3(-15.0f, 0.0f, 0.0f));
                      // A cylinder stands along Y; tip it forward along +Z.
                      Part(model, "Barrel", Mesh::Cylinder(0.02f, barrel), Color(0.1f, 0.1f, 0.12f, 1.0f),
                           Vector3(0.0f, 0.02f, 0.15f + barrel * 0.5f), Vector3(90.0f, 0.0f, 0.0f));
                      GameObject& muzzle = root.scene().CreateGameObject("Muzzle", &root.transform());
                      muzzle.transform().SetLocalPosition(Vector3(0.0f, 0.02f, 0.15f + barrel));
                      auto& audio = root.AddComponent<AudioSource>();
                      audio.outputGroup = "Weapons";
                      auto& gun = root.AddComponent<WeaponController>();
                      Apply(tuning, gun);
                      gun.weaponRoot = &model;
                      gun.weaponMuzzle = &muzzle.transform();
                  }};
}

}  // namespace hf
