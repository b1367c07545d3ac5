/*
 * Checks that started bots walk across a real navigation mesh and that a killed one returns to its
 * own spawn point. The fixture adds physics and navigation on top of the bot fixture, and Field
 * lays out the scene by hand, since the default arena has no floor to walk on. The test then
 * spawns the bots, records where they stand, starts them, compares their progress along z, and
 * finally kills one and waits out its respawn.
 */
#include <gtest/gtest.h>

#include "game/bots/BotFixture.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/PhysicsService.h"

namespace hf::testing {
namespace {

// Bots on a real navigation mesh: a 40 × 40 floor, spawn points along one edge, map points
// along the other.
class BotRoamingTest : public BotFixture {
protected:
    void SetUp() override {
        // Both services join after the base set-up and before a test calls Field, so the scene is
        // loaded with them present.
        BotFixture::SetUp();
        engine().AddService<PhysicsService>();
        engine().AddService<NavigationService>();
    }
    void Field() {
        Load([&](Scene& s) {
            Floor(s, 40.0f);
            manager = &s.CreateGameObject("Spawner").AddComponent<EnemyManager>();
            player = &s.CreateGameObject("Player");
            manager->playerObject = player;
            points = &s.CreateGameObject("MapPoints").AddComponent<MapPoints>();
            for (int i = 0; i < 4; ++i) {
                Transform& p = s.CreateGameObject("Point").transform();
                p.SetPosition({-12.0f + 8.0f * static_cast<float>(i), 0.0f, 14.0f});
                points->points.push_back(&p);
            }
            manager->mapPoints = points;
            for (int i = 0; i < 3; ++i) {
                Transform& red = s.CreateGameObject("RedSpawn").transform();
                // Red stands at z = -14 and the map points at z = 14, so walking toward any map
                // point raises z whichever x is chosen.
                red.SetPosition({-10.0f + 10.0f * static_cast<float>(i), 0.0f, -14.0f});
                manager->red_spawn.push_back(&red);
                Transform& blue = s.CreateGameObject("BlueSpawn").transform();
                blue.SetPosition({-10.0f + 10.0f * static_cast<float>(i), 0.0f, -8.0f});
                manager->blue_spawn.push_back(&blue);
            }
            manager->botTemplates.push_back(BotTemplate(0));
            manager->database.push_back(&s.CreateGameObject("Record").AddComponent<BotDatabase>());
        });
    }
};

TEST_F(BotRoamingTest, StartedBotsWalkTowardTheMapPointsAndADeadOneComesBackWhereItSpawned) {
    Field();
    SpawnMode(true, false, false, false, 4);
    ASSERT_EQ(manager->enemies.size(), 3u);
    std::vector<Vector3> spawns;
    for (const Enemy* e : manager->enemies) spawns.push_back(e->bot->parent->transform().position());
    manager->StartBots();
    Step(Seconds(2.0f));
    for (size_t i = 0; i < spawns.size(); ++i) {
        const Vector3 now = manager->enemies[i]->bot->parent->transform().position();
        EXPECT_GT(now.z - spawns[i].z, 1.0f) << "bot " << i << " heads for the map points";
    }
    Enemy& first = *manager->enemies.front();
    first.Eliminate();
    // Bots return 5 s after death. The extra 0.1 s lets that happen but leaves too little time to
    // walk out of the half-unit tolerance checked below.
    Step(Seconds(5.1f));
    ASSERT_TRUE(first.alive);
    const Vector3 back = first.bot->parent->transform().position();
    EXPECT_NEAR(back.x, first.spawnPos.x, 0.5f);
    EXPECT_NEAR(back.z, first.spawnPos.z, 0.5f);
    EXPECT_TRUE(first.bot->moving);
}

}  // namespace
}  // namespace hf::testing
