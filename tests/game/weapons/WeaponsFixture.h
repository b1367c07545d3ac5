#pragma once
// A hero with a camera, a bullet pool, a weapon manager and one gun, in a headless engine with
// physics. Build() makes the scene and steps until the gun is up and started.
#include <gtest/gtest.h>

#include "game/player/Player.h"
#include "game/player/PlayerInputHandler.h"
#include "game/weapons/BulletPool.h"
#include "game/weapons/GunModel.h"
#include "game/weapons/PlayerWeaponsManager.h"
#include "game/weapons/WeaponController.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace hf::testing {

inline constexpr int kBulletLayer = 9;
inline const Vector3 kCameraPosition{0.0f, 1.6f, 0.0f};

class WeaponsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().AddService<PhysicsService>();
        Random::InitState(7);
        tables.damages = {20.0f, 35.0f};
        tables.radius = {0.05f, 0.1f};
        tables.speed = {20.0f, 40.0f};
        tables.gravity = {0.0f, 5.0f};
        tables.correction = {-1.0f, 10.0f};
    }
    void TearDown() override {
        Input::state().Reset();
        EngineFixture::TearDown();
    }

    // `extra` adds objects (walls, ...) to the scene before it starts.
    void Build(const GunTuning& tuning, int bulletCount = 5, const std::function<void(Scene&)>& extra = {}) {
        gunTemplate = GunModel::Build(tuning);
        Load([this, bulletCount, extra](Scene& s) {
            GameObject& root = s.CreateGameObject("Player");
            GameObject& core = s.CreateGameObject("core", &root.transform());
            GameObject& cam = s.CreateGameObject("cam", &core.transform());
            cam.transform().SetPosition(kCameraPosition);
            camera = &cam.AddComponent<Camera>();
            player = &root.AddComponent<Player>();
            player->core = &core;
            player->cam = &cam;
            pool = &root.AddComponent<BulletPool>();
            pool->Populate(bulletCount, tables, kBulletLayer, AudioClip{});
            player->bulletPool = pool;
            GameObject& weapons = s.CreateGameObject("Weapons", &cam.transform());
            weapons.transform().SetLocalPosition(Vec3::zero);
            weaponsObject = &weapons;
            weapons.AddComponent<PlayerInputHandler>();
            manager = &weapons.AddComponent<PlayerWeaponsManager>();
            GameObject& socket = s.CreateGameObject("Socket", &weapons.transform());
            socket.transform().SetLocalPosition(Vector3(0.3f, -0.2f, 0.4f));
            manager->weaponParentSocket = &socket.transform();
            manager->weaponCamera = camera;
            manager->player = player;
            manager->weaponSwitchDelay = 0.0f;
            manager->startingWeapons = {&gunTemplate};
            if (extra) extra(s);
        });
        // The manager starts in the first frame and lowers the socket to its rest position; the
        // gun it creates starts in the second; from the third the muzzle stands still.
        Step(3);
        gun = manager->GetActiveWeapon();
        ASSERT_NE(gun, nullptr);
    }

    // Seconds of frames, rounded to whole frames.
    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    BulletTables tables;
    Prefab gunTemplate;
    Player* player = nullptr;
    Camera* camera = nullptr;
    BulletPool* pool = nullptr;
    GameObject* weaponsObject = nullptr;
    PlayerWeaponsManager* manager = nullptr;
    WeaponController* gun = nullptr;
};

}  // namespace hf::testing
