/*
 * Checks which bots a medkit heals and when that healing ends, by moving trigger volumes into and
 * out of its box and stepping the engine. The scene is loaded with its medkits first, and bots are
 * added afterwards, 50 units from where they are wanted, so that entering is a real move between
 * two steps. Results are read from both sides of the visit: the bot's own heal flag and the
 * medkit's enemies list. Death, respawn and timer expiry must keep the two consistent.
 */
#include "game/player/Medkit.h"

#include <gtest/gtest.h>

#include "game/bots/Enemy.h"
#include "game/player/MapFeatureFixture.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"

namespace hf::testing {
namespace {

class MedkitTest : public MapFeatureFixture {
protected:
    void Build(bool redTeam, float time = 10.0f) {
        Load([&](Scene& s) { medkit = &Kit(s, 0.0f, redTeam, time); });
        Step();  // its timer runs
    }
    // Static and given the scene, so that one test can place several medkits in the same load.
    static Medkit& Kit(Scene& s, float x, bool redTeam, float time) {
        GameObject& go = s.CreateGameObject("Medkit");
        go.transform().SetPosition({x, 1.0f, 0.0f});
        // Three units wide on x, so a medkit at 0 covers -1.5 to 1.5, and a bot 0.8 wide touches
        // it while its centre is within 1.9.
        go.AddComponent<BoxCollider>(Vector3(3.0f, 2.0f, 3.0f)).SetIsTrigger(true);
        auto& kit = go.AddComponent<Medkit>();
        kit.redTeam = redTeam;
        kit.time = time;
        return kit;
    }
    // Kills the bot where it stands; it respawns at `x` (its body is moved there while dead).
    void DieAndRespawnAt(Enemy& bot, float x) {
        // The two steps after this let the death take effect before the body is moved, so the move
        // is made by a dead bot.
        bot.Eliminate();
        Step(2);
        bot.transform().SetPosition({x, 1.0f, 0.0f});
        // The two extra frames cover rounding in Frames and give the trigger entry time to arrive
        // after the respawn.
        Step(Frames(Enemy::kRespawn) + 2);
        ASSERT_TRUE(bot.alive);
    }
    // A bot's hit volume (the Enemy's own object), tagged as UpdateTeam does, started away
    // from the medkit and then walked to x.
    Enemy& Bot(float x, bool red, bool blue, bool grey) {
        GameObject& go = scene().CreateGameObject("Bot");
        go.transform().SetPosition({x + 50.0f, 1.0f, 0.0f});
        go.AddComponent<BoxCollider>(Vector3(0.8f, 1.9f, 0.8f)).SetIsTrigger(true);
        auto& e = go.AddComponent<Enemy>();
        e.UpdateTeam(red, blue, grey);
        // Lets the physics see the bot outside first; the caller has to step again after the move
        // below before reading heal.
        Step();
        go.transform().SetPosition({x, 1.0f, 0.0f});
        return e;
    }

    Medkit* medkit = nullptr;
};

struct HealCase {
    const char* name;
    bool redKit;
    bool red, blue, grey;
    bool heals;
};

class MedkitSides : public MedkitTest, public ::testing::WithParamInterface<HealCase> {};

// A bot without a team (grey) counts as red here: the red kit heals it and the blue kit does not.
TEST_P(MedkitSides, AMedkitHealsTheBotsOfItsSideOnly) {
    const HealCase& c = GetParam();
    Build(c.redKit);
    Enemy& bot = Bot(0.0f, c.red, c.blue, c.grey);
    Step(2);
    EXPECT_EQ(bot.heal, c.heals);
    EXPECT_EQ(medkit->enemies.size(), c.heals ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Sides, MedkitSides,
                         ::testing::Values(HealCase{"RedKitRedBot", true, true, false, false, true},
                                           HealCase{"RedKitFreeForAllBot", true, false, false, true, true},
                                           HealCase{"RedKitBlueBot", true, false, true, false, false},
                                           HealCase{"BlueKitBlueBot", false, false, true, false, true},
                                           HealCase{"BlueKitFreeForAllBot", false, false, false, true, false}),
                         [](const ::testing::TestParamInfo<HealCase>& info) { return std::string(info.param.name); });

TEST_F(MedkitTest, LeavingEndsHealingAndTheTimerEndsItForTheBotsInsideOnly) {
    Build(true, 2.0f);
    Enemy& stays = Bot(0.0f, true, false, false);
    Enemy& leaves = Bot(0.5f, true, false, false);
    Step(2);
    ASSERT_TRUE(leaves.heal);
    // Far beyond the box's edge at 1.5, so this is a clean exit while the other bot stays in.
    leaves.transform().SetPosition({20.0f, 1.0f, 0.0f});
    Step(2);
    EXPECT_FALSE(leaves.heal);
    EXPECT_EQ(medkit->enemies.size(), 1u);
    EXPECT_TRUE(stays.heal);
    // Seven frames have already passed since the load, so a further 120 carry the clock beyond the
    // 2 s timer.
    Step(Frames(2.0f));
    EXPECT_FALSE(stays.heal) << "the timer ran out";
    leaves.transform().SetPosition({0.0f, 1.0f, 0.0f});
    Step(2);
    EXPECT_TRUE(leaves.heal) << "an entry after the timer still heals";
}

TEST_F(MedkitTest, ABotThatDiesInsideStopsHealingAndItsRespawnedBodyIsANewVisit) {
    struct Case {
        const char* name;
        float respawnAt;
        bool heals;
    };
    const Case cases[] = {{"respawns away", 40.0f, false}, {"respawns inside", 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The timer is far longer than the test, so only death and position can change heal.
        Build(true, 100.0f);
        Enemy& bot = Bot(0.0f, true, false, false);
        Step(2);
        ASSERT_TRUE(bot.heal);
        bot.Eliminate();
        EXPECT_FALSE(bot.heal) << "the dead heal no more";
        Step(2);
        bot.transform().SetPosition({c.respawnAt, 1.0f, 0.0f});
        Step(Frames(Enemy::kRespawn) + 2);
        ASSERT_TRUE(bot.alive);
        EXPECT_EQ(bot.heal, c.heals);
        EXPECT_EQ(medkit->enemies.size(), 1u) << "listed once, however often it comes back";
        // Leaves room below the maximum, so that healing shows as a rise in hp within the next
        // second.
        bot.hp = bot.maxHp - 30.0f;
        Step(Frames(1.0f));
        EXPECT_EQ(bot.hp > bot.maxHp - 30.0f, c.heals);
    }
}

// The two boxes cover -1.5 to 1.5 and 18.5 to 21.5, so the bot can be in only one of them at a
// time. The clock checks on either side of the wait prove that the first timer expires during it,
// not before the respawn.
TEST_F(MedkitTest, TheTimerOfTheMedkitABotDiedInSparesItsHealingInAnother) {
    Medkit* first = nullptr;
    Load([&](Scene& s) {
        first = &Kit(s, 0.0f, true, 7.0f);  // runs out after the respawn
        Kit(s, 20.0f, true, 100.0f);
    });
    Step();
    Enemy& bot = Bot(0.0f, true, false, false);
    Step(2);
    ASSERT_EQ(first->enemies.size(), 1u);
    DieAndRespawnAt(bot, 20.0f);
    ASSERT_TRUE(bot.heal) << "healing in the second medkit";
    ASSERT_LT(Time::time(), first->time) << "back in play before the first medkit's timer";
    Step(Frames(3.0f));
    ASSERT_GT(Time::time(), first->time);
    EXPECT_TRUE(bot.heal) << "the first medkit's timer ends only the visits it still holds";
}

}  // namespace
}  // namespace hf::testing
