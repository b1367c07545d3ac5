/*
 * Checks a spawner that places a random pickup at a fixed spot and times the next one from the
 * moment the last was collected. Build makes the hero, the spot and the spawner from a list of
 * templates and a time. Tests either call SpawnProp directly or step frames until the timer fires,
 * then look at current().
 */
#include "game/player/TimedProp.h"

#include <gtest/gtest.h>

#include <set>

#include "game/player/MapFeatureFixture.h"
#include "game/player/Pickup.h"
#include "game/player/Pickups.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hf::testing {
namespace {

// A pickup template named `name` that records itself when made.
Prefab PickupTemplate(const std::string& name, bool health = true) {
    return Prefab{name, [health](GameObject& root) {
        root.AddComponent<Rigidbody>().SetIsKinematic(true);
        root.AddComponent<SphereCollider>(0.5f, Vector3(0.0f, 0.5f, 0.0f)).SetIsTrigger(true);
        auto& pickup = root.AddComponent<Pickup>();
        pickup.hp = health;
        // With no bobbing the pickup stays exactly at the spawn point, which the exact position
        // comparison needs.
        pickup.bobbingAmount = 0.0f;
        root.AddComponent<Pickups>();
    }};
}

class TimedPropTest : public MapFeatureFixture {
protected:
    void Build(std::vector<Prefab> templates, int time) {
        Load([&](Scene& s) {
            // The hero starts 28 units from the spot, so nothing is collected until a test moves
            // it there.
            Hero(s, {30.0f, 0.0f, 0.0f});
            GameObject& spot = s.CreateGameObject("Spot");
            spot.transform().SetPosition({2.0f, 0.0f, 0.0f});
            spawner = &spot.AddComponent<TimedProp>();
            spawner->props = std::move(templates);
            spawner->time = time;
            spawner->spawnPoint = &spot.transform();
        });
    }

    TimedProp* spawner = nullptr;
};

TEST_F(TimedPropTest, TheLastTemplateIsNeverSpawned) {
    Build({PickupTemplate("A"), PickupTemplate("B"), PickupTemplate("C")}, 1);
    Step();
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        spawner->SpawnProp();
        ASSERT_NE(spawner->current(), nullptr);
        seen.insert(spawner->current()->name());
        EXPECT_EQ(spawner->current()->GetComponent<Pickups>()->manager, spawner);
        EXPECT_EQ(spawner->current()->transform().position(), Vector3(2.0f, 0.0f, 0.0f));
    }
    // Demands both that A and B turned up and that C did not. With an even choice between two
    // templates, 60 draws missing one of them is practically impossible.
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B"}));
}

TEST_F(TimedPropTest, ASingleTemplateIsAlwaysUsed) {
    // The exception to leaving out the last template: with one in the list, that one has to be
    // used.
    Build({PickupTemplate("Only")}, 1);
    Step();
    spawner->SpawnProp();
    ASSERT_NE(spawner->current(), nullptr);
    EXPECT_EQ(spawner->current()->name(), "Only");
}

TEST_F(TimedPropTest, APickupCollectedOneSecondAfterItAppearedBringsTheNextTwentySecondsAfterCollection) {
    Build({PickupTemplate("Health")}, 20);
    // Stops ten frames short of the time; the twelve frames that follow end two frames past it, so
    // the timer is bracketed closely.
    Step(Frames(20.0f) - 10);
    EXPECT_EQ(spawner->current(), nullptr);
    Step(12);
    ASSERT_NE(spawner->current(), nullptr) << "the first one comes after its time";
    // This second separates the two possible starting points of the next wait, the appearance and
    // the collection.
    Step(Frames(1.0f));
    player->hp = 50.0f;
    MoveHero({2.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_EQ(spawner->current(), nullptr) << "collected and gone";
    EXPECT_FLOAT_EQ(player->hp, 90.0f) << "a health pickup gives 40";
    // Moved away again so that the next pickup is not collected as soon as it appears.
    MoveHero({30.0f, 0.0f, 0.0f});
    // More than twenty seconds after the first appearance but still ten frames short of twenty
    // after the collection, so a timer started at the appearance would fail here.
    Step(Frames(20.0f) - 10);
    EXPECT_EQ(spawner->current(), nullptr) << "not twenty seconds after the first one appeared";
    Step(12);
    EXPECT_NE(spawner->current(), nullptr) << "twenty seconds after the collection";
}

}  // namespace
}  // namespace hf::testing
