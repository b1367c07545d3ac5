#pragma once
// A physics arena for bot sight and fire: hand-built bots (root → body with hit volume, Enemy,
// BotBehaviour, eyes, muzzle; aim pivot on the root), plain tagged volumes to look at, walls,
// and a bullet ring per side.
#include "game/bots/BotBullet.h"
#include "game/bots/BotBulletPool.h"
#include "game/bots/BotFixture.h"
#include "game/bots/RaycastManager.h"
#include "platform/physics/PhysicsService.h"

namespace hf::testing {

struct CombatBot {
    GameObject* root = nullptr;
    Enemy* enemy = nullptr;
    BotBehaviour* bot = nullptr;
    RaycastManager* eyes = nullptr;
};

class BotCombatFixture : public BotFixture {
public:
    static constexpr int kBulletLayer = 11;
    static constexpr int kAssistorLayer = 8;

protected:
    void SetUp() override {
        BotFixture::SetUp();
        engine().AddService<PhysicsService>();
        LayerMask::SetLayerName(kAssistorLayer, "Assistor");
    }

    // An empty scene with one red and one blue ring of `bullets` each.
    Scene& Arena(int bullets = 10) {
        Scene& s = LoadEmpty();
        GameObject& pools = s.CreateGameObject("Pools");
        redPool = &pools.AddComponent<BotBulletPool>();
        redPool->red_team = true;
        redPool->Populate(bullets, kBulletLayer);
        bluePool = &pools.AddComponent<BotBulletPool>();
        bluePool->Populate(bullets, kBulletLayer);
        return s;
    }

    // An active bot at `pos` on `side` ("Red" or "Blue"), looking for `targets`.
    CombatBot Bot(const Vector3& pos, const std::string& side, const std::vector<Ref<GameObject>>* targets) {
        Scene& s = scene();
        CombatBot b;
        b.root = &s.CreateGameObject("Bot");
        b.root->transform().SetPosition(pos);
        b.root->SetTag(side);
        GameObject& body = s.CreateGameObject("Body", &b.root->transform());
        body.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        body.SetTag(side);
        body.AddComponent<BoxCollider>(Vector3(0.8f, 1.9f, 0.8f), Vector3(0.0f, -1.05f, 0.0f)).SetIsTrigger(true);
        b.enemy = &body.AddComponent<Enemy>();
        b.bot = &body.AddComponent<BotBehaviour>();
        b.enemy->bot = b.bot;
        b.enemy->red_team = side == "Red";
        b.enemy->blue_team = side == "Blue";
        b.bot->main = b.enemy;
        b.bot->parent = b.root;
        GameObject& eyes = s.CreateGameObject("Eyes", &body.transform());
        eyes.transform().SetLocalPosition({0.0f, -0.6f, 0.0f});
        b.eyes = &eyes.AddComponent<RaycastManager>();
        b.eyes->bot = b.bot;
        b.bot->raycastManager = b.eyes;
        b.bot->rot = &s.CreateGameObject("AimPivot", &b.root->transform()).transform();
        GameObject& muzzle = s.CreateGameObject("Muzzle", &body.transform());
        muzzle.transform().SetLocalPosition({0.0f, -0.7f, -0.6f});
        b.bot->bulletPos = &muzzle.transform();
        b.bot->pool = side == "Red" ? redPool : bluePool;
        b.bot->targetTag = side == "Red" ? "Blue" : "Red";
        b.bot->enemies = targets;
        b.bot->active = true;
        b.bot->name = "Bot " + side;
        return b;
    }

    // A still box volume standing on the ground at `pos`, 1.9 high.
    GameObject& Volume(const Vector3& pos, const std::string& tag, int layer = 0) {
        GameObject& o = scene().CreateGameObject(tag);
        o.transform().SetPosition(pos);
        o.SetTag(tag);
        o.SetLayer(layer);
        o.AddComponent<BoxCollider>(Vector3(0.8f, 1.9f, 0.8f), Vector3(0.0f, 0.95f, 0.0f)).SetIsTrigger(true);
        return o;
    }

    GameObject& Wall(const Vector3& pos) {
        GameObject& o = scene().CreateGameObject("Wall");
        o.transform().SetPosition(pos);
        o.SetTag("Wall");
        o.AddComponent<BoxCollider>(Vector3(1.0f, 4.0f, 4.0f), Vector3(0.0f, 2.0f, 0.0f));
        return o;
    }

    BotBulletPool* redPool = nullptr;
    BotBulletPool* bluePool = nullptr;
};

}  // namespace hf::testing
