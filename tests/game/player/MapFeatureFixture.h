#pragma once
// Physics and a bare hero for the map features: the hero's hit volume is a trigger tagged
// "Player" whose PlayerTunnel leads to a Player on the root.
#include <gtest/gtest.h>

#include "game/bots/BotFixture.h"
#include "game/player/Player.h"
#include "game/player/PlayerTunnel.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsService.h"
#include "support/EngineFixture.h"

namespace hf::testing {

class MapFeatureFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().AddService<PhysicsService>();
        ResetMatchStatics();
        Player::heal = false;
        Player::heal_sp = false;
    }
    void TearDown() override {
        ResetMatchStatics();
        EngineFixture::TearDown();
    }

    // Call inside a scene build: the hero standing at `at`.
    void Hero(Scene& s, const Vector3& at) {
        GameObject& root = s.CreateGameObject("Player");
        player = &root.AddComponent<Player>();
        GameObject& core = s.CreateGameObject("core", &root.transform());
        player->core = &core;
        hitVolume = &s.CreateGameObject("HitVolume", &core.transform());
        hitVolume->SetTag("Player");
        hitVolume->AddComponent<CapsuleCollider>(0.45f, 1.8f, 1, Vector3(0.0f, 0.9f, 0.0f)).SetIsTrigger(true);
        hitVolume->AddComponent<PlayerTunnel>().player_script = player;
        hitVolume->transform().SetPosition(at);
    }
    void MoveHero(const Vector3& to) { hitVolume->transform().SetPosition(to); }
    static int Frames(float seconds) { return static_cast<int>(seconds / kFrame + 0.5); }

    Player* player = nullptr;
    GameObject* hitVolume = nullptr;
};

}  // namespace hf::testing
