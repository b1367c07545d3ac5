#pragma once
// A headless engine with a clean preference store, fresh match statics and a small bot
// roster set-up: one spawner, a tiny bot template per hero, spawn points and map points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bots/Assistor.h"
#include "game/bots/BotBehaviour.h"
#include "game/bots/BotDatabase.h"
#include "game/bots/Enemy.h"
#include "game/bots/EnemyManager.h"
#include "game/bots/EnemyTunnel.h"
#include "game/bots/HealthBarColor.h"
#include "game/hud/TextEffectManager.h"
#include "game/hud/UI.h"
#include "game/match/GameController.h"
#include "game/match/IdPool.h"
#include "game/match/MapPoints.h"
#include "platform/core/Core.h"
#include "platform/device/NameGenerator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldLabel.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace hf::testing {

// Resets every match static the bots and the controller share.
inline void ResetMatchStatics() {
    GameController::blueScore = 0;
    GameController::redScore = 0;
    GameController::objectiveScore = 0;
    GameController::playerScore = 0;
    GameController::updateScores = false;
    UI::win = false;
    UI::lose = false;
    TextEffectManager::firstKill = false;
    IdPool::ClearPools();
    IdPool::pool.clear();
    IdPool::playerName = IdPool::kDefaultPlayerName;
}

// A bot as the scene builder makes one: root (EnemyTunnel) → body (Enemy, BotBehaviour, hit
// volume, agent) → aim-assist capsule, health bar group with its bar, health and name labels.
inline Prefab BotTemplate(int hero) {
    return Prefab{"bot" + std::to_string(hero), [hero](GameObject& root) {
        Scene& s = root.scene();
        auto& tunnel = root.AddComponent<EnemyTunnel>();
        GameObject& body = s.CreateGameObject("Body", &root.transform());
        body.AddComponent<BoxCollider>();
        auto& agent = root.AddComponent<NavMeshAgent>();  // the agent walks the root
        auto& enemy = body.AddComponent<Enemy>();
        auto& bot = body.AddComponent<BotBehaviour>();
        enemy.botIndex = hero;
        enemy.bot = &bot;
        bot.main = &enemy;
        bot.parent = &root;
        bot.agent = &agent;
        tunnel.enemy = &enemy;

        GameObject& assist = s.CreateGameObject("Assistor", &body.transform());
        assist.SetTag("Assistor");
        auto& assistor = assist.AddComponent<Assistor>();
        assistor.col = &assist.AddComponent<CapsuleCollider>();
        assistor.enemy = &enemy;
        assistor.enemyObj = &body;
        enemy.assistor = &assistor;

        GameObject& group = s.CreateGameObject("HealthBar", &body.transform());
        GameObject& bar = s.CreateGameObject("Bar", &group.transform());
        auto& colour = group.AddComponent<HealthBarColor>();
        colour.bar = &bar.AddComponent<SpriteRenderer>();
        colour.bar->color = Color{1.0f, 0.2f, 0.2f, 1.0f};
        enemy.healthBarColor = &colour;
        enemy.healthBar = &group;
        enemy.hpbar = &bar;
        enemy.hpText = &s.CreateGameObject("Hp", &group.transform()).AddComponent<WorldLabel>("100");
        enemy.nameText = &s.CreateGameObject("Name", &group.transform()).AddComponent<WorldLabel>("name");
        enemy.red_nameText = &s.CreateGameObject("RedName", &group.transform()).AddComponent<WorldLabel>("name");
    }};
}

// Spawn points per list and heroes (templates with their records) of a test arena.
struct Roster {
    int redPoints = 5;
    int bluePoints = 5;
    int freePoints = 11;
    int heroes = 2;
};

class BotFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::UseMemoryStore();
        ResetMatchStatics();
        Random::InitState(7);
        NameGenerator::ForgetRecent();
    }
    void TearDown() override {
        ResetMatchStatics();
        PlayerPrefs::Close();
        EngineFixture::TearDown();
    }

    // The spawner's scene (not yet spawned). Spawn points stand on a line: red at x = 100 + i,
    // blue at x = 200 + i, free-for-all at x = 300 + i; map points at z = 50 + i.
    EnemyManager& Arena(const Roster& roster = Roster{}) {
        Load([&](Scene& s) {
            manager = &s.CreateGameObject("Spawner").AddComponent<EnemyManager>();
            player = &s.CreateGameObject("Player");
            player->SetTag("Player");
            manager->playerObject = player;
            points = &s.CreateGameObject("MapPoints").AddComponent<MapPoints>();
            for (int i = 0; i < 4; ++i) {
                points->points.push_back(&s.CreateGameObject("Point").transform());
                points->points.back()->SetPosition({0.0f, 0.0f, 50.0f + static_cast<float>(i)});
            }
            manager->mapPoints = points;
            AddPoints(s, manager->red_spawn, roster.redPoints, 100.0f);
            AddPoints(s, manager->blue_spawn, roster.bluePoints, 200.0f);
            AddPoints(s, manager->spawnPoints, roster.freePoints, 300.0f);
            for (int hero = 0; hero < roster.heroes; ++hero) {
                manager->botTemplates.push_back(BotTemplate(hero));
                auto& record = s.CreateGameObject("Record").AddComponent<BotDatabase>();
                record.index = hero;
                record.max_hp = 100.0f + 50.0f * static_cast<float>(hero);
                manager->database.push_back(&record);
            }
        });
        return *manager;
    }

    // Spawns a roster for one mode and runs the bots' first frame.
    void SpawnMode(bool tdm, bool train, bool demolition, bool deathmatch, int count) {
        manager->TDM = tdm;
        manager->train = train;
        manager->demolition = demolition;
        manager->deathmatch = deathmatch;
        manager->preferedBotCount = count;
        manager->SpawnEnemies();
        Step();
    }

    static int Seconds(float s) { return static_cast<int>(s / kFrame + 0.5); }

    static void AddPoints(Scene& s, std::vector<Ref<Transform>>& list, int count, float x0) {
        for (int i = 0; i < count; ++i) {
            Transform& t = s.CreateGameObject("Spawn").transform();
            t.SetPosition({x0 + static_cast<float>(i), 0.0f, 0.0f});
            list.push_back(&t);
        }
    }

    EnemyManager* manager = nullptr;
    MapPoints* points = nullptr;
    GameObject* player = nullptr;
};

}  // namespace hf::testing
