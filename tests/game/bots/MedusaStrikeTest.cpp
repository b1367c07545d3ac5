// The petrifying strike of the "medusa" ultimate as the bots take it: range, side, credit,
// the floating number, the kill and the blindness.
#include <gtest/gtest.h>

#include <string>

#include "game/bots/BotBehaviour.h"
#include "game/bots/BotFixture.h"
#include "game/hud/ComboManager.h"
#include "game/hud/DamageEffectManager.h"
#include "game/hud/DamageTextEffect.h"
#include "game/hud/UI.h"
#include "game/match/MatchEvents.h"
#include "game/player/Player.h"
#include "game/skills/MedusaUlti.h"
#include "platform/ui/Text.h"

namespace hf::testing {
namespace {

// Strikes bots with the medusa ultimate or with plain player damage and reads the outcome from the
// bot, the UI, the floating number and the combo. Match wires the number and combo managers into
// the bot manager before it spawns and starts the bots, then hands each bot a Player. The tests
// set hp after Match and before the hit, and read hp, kills and text straight after the call,
// without a step. Steps are used just where time matters: for the blindness and for the number's
// window.
Prefab NumberTemplate() {
    return Prefab{"Number", [](GameObject& root) {
                      auto& number = root.AddComponent<DamageTextEffect>();
                      number.text = &root.AddComponent<Text>();
                  }};
}

class MedusaStrikeTest : public BotFixture {
protected:
    // Both fields are static and outlive the scene, so a value left by one test would reach the
    // next, where damage_given is compared with exactly 20.
    void TearDown() override {
        Player::damage_given = 0.0f;
        Player::damageHitEffect = false;
        BotFixture::TearDown();
    }

    // `count` started bots of the mode (team deathmatch, else demolition or deathmatch), the
    // player `distance` units from the first one.
    void Match(bool tdm, int count, float distance, bool deathmatch = false) {
        Arena();
        GameObject& hud = scene().CreateGameObject("Hud");
        numbers = &hud.AddComponent<DamageEffectManager>();
        numbers->effect = NumberTemplate();
        combo = &hud.AddComponent<ComboManager>();
        manager->damageEffectManager = numbers;
        manager->comboManager = combo;
        // Exactly one of the three mode flags is true: with tdm set both later ones are false,
        // otherwise deathmatch chooses between them.
        SpawnMode(tdm, false, !tdm && !deathmatch, !tdm && deathmatch, count);
        manager->StartBots();
        Step();
        GameObject& actor = scene().CreateGameObject("PlayerActor");
        // The actor is switched off first, so the UI and the players are attached to an inactive
        // object.
        actor.SetActive(false);
        ui = &actor.AddComponent<UI>();
        for (Enemy* e : manager->enemies) {
            // Each bot has its own Player but all share one UI, so kills on different bots add to
            // the same player_kills.
            e->player = &actor.AddComponent<Player>();
            e->player->ui = ui;
        }
        bot = manager->enemies.front();
        // Placed after the step, from where the bot then stands. Just the first bot's distance is
        // set; the others stay where the mode put them.
        player->transform().SetPosition(bot->transform().position() + Vector3(distance, 0.0f, 0.0f));
    }

    Enemy* bot = nullptr;
    UI* ui = nullptr;
    DamageEffectManager* numbers = nullptr;
    ComboManager* combo = nullptr;
};

TEST_F(MedusaStrikeTest, ARedBotInRangeTakesTwentyShowsItAndIsBlindedForFiveSeconds) {
    Match(true, 1, 30.0f);
    ASSERT_TRUE(bot->red_team);
    bot->hp = 100.0f;
    manager->CheckMedusaUlti();
    EXPECT_FLOAT_EQ(bot->hp, 80.0f);
    EXPECT_EQ(bot->killerIndex, 0);
    EXPECT_FLOAT_EQ(Player::damage_given, 20.0f);
    EXPECT_TRUE(Player::damageHitEffect);
    ASSERT_TRUE(numbers->activeEffect);
    EXPECT_EQ(numbers->activeEffect->text->text, "-20");
    EXPECT_TRUE(bot->bot->isBlind);
    EXPECT_FALSE(bot->bot->targetEnemy);
    // 4.9 s is just short of the five seconds, and the 0.2 s below brings the total to 5.1 s.
    Step(Seconds(4.9f));
    EXPECT_TRUE(bot->bot->isBlind);
    Step(Seconds(0.2f));
    EXPECT_FALSE(bot->bot->isBlind);
}

struct RangeCase {
    float distance;
    bool struck;
};

class MedusaRangeTest : public MedusaStrikeTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(MedusaRangeTest, OnlyABotCloserThanFiftyIsStruck) {
    Match(true, 1, GetParam().distance);
    // Less than the 20 a strike takes, so being struck and being dead are the same thing here and
    // the kill count can be checked too.
    bot->hp = 15.0f;
    manager->CheckMedusaUlti();
    EXPECT_EQ(!bot->alive, GetParam().struck);
    EXPECT_EQ(ui->player_kills, GetParam().struck ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Distances, MedusaRangeTest,
                         ::testing::Values(RangeCase{49.0f, true}, RangeCase{51.0f, false}),
                         [](const auto& info) { return "Units" + std::to_string(static_cast<int>(info.param.distance)); });

TEST_F(MedusaStrikeTest, AKillIsCreditedOnceAndMarksTheNumberAsAKill) {
    Match(true, 1, 10.0f);
    bot->hp = 15.0f;
    // Leaves 14 hp, which the strike's 20 still covers.
    bot->GetDamageFromPlayer(1.0f);  // an earlier gun hit must not take the credit
    // Cleared after the gun hit, so the line read below comes from the strike.
    MatchEvents::Reset();
    manager->CheckMedusaUlti();
    EXPECT_FALSE(bot->alive);
    EXPECT_EQ(ui->player_kills, 1);
    EXPECT_TRUE(numbers->activeEffect->killed());
    EXPECT_NE(MatchEvents::lastLine().find("\"weapon\":\"medusa\""), std::string_view::npos) << MatchEvents::lastLine();
    // The dead bot is never struck again.
    manager->CheckMedusaUlti();
    EXPECT_EQ(ui->player_kills, 1);
}

TEST_F(MedusaStrikeTest, FreeForAllBotsAreNeverStruckInDemolitionOrDeathmatch) {
    for (const bool deathmatch : {false, true}) {
        SCOPED_TRACE(deathmatch ? "deathmatch" : "demolition");
        // Five units is far inside the range of fifty, so distance cannot be why the bots are
        // spared. Each pass calls Match again, which points ui and numbers at new objects.
        Match(false, 3, 5.0f, deathmatch);
        for (Enemy* e : manager->enemies) ASSERT_TRUE(e->grey);
        manager->CheckMedusaUlti();
        for (Enemy* e : manager->enemies) {
            EXPECT_FLOAT_EQ(e->hp, e->maxHp);
            EXPECT_FALSE(e->bot->isBlind);
        }
        EXPECT_EQ(ui->player_kills, 0);
        EXPECT_FALSE(numbers->activeEffect);
    }
}

TEST_F(MedusaStrikeTest, ASecondBlindingDoesNotExtendTheFirst) {
    Match(true, 1, 10.0f);
    bot->hp = 100.0f;
    manager->CheckMedusaUlti();
    Step(Seconds(3.0f));
    // This strike lands 3 s into the first blindness. The check comes at 5.1 s: a restarted timer
    // would hold until 8 s and fail it. The bot survives both strikes, going from 100 to 60 hp.
    manager->CheckMedusaUlti();
    Step(Seconds(2.1f));
    EXPECT_FALSE(bot->bot->isBlind);
}

// The same credit path feeds the numbers and the combo for every kind of player damage.
TEST_F(MedusaStrikeTest, HitsOnTwoBotsAddUpInOneNumberAndAKillingHitShowsTheKillColour) {
    Match(true, 3, 10.0f);
    Enemy* other = manager->enemies[1];
    ASSERT_TRUE(other->red_team);
    bot->GetDamageFromPlayer(10.0f);
    other->GetDamageFromPlayer(15.0f);
    // The third hit is on the first bot again: 10 + 15 + 20 gives the one total of 45 over both
    // bots.
    bot->GetDamageFromPlayer(20.0f);
    EXPECT_EQ(numbers->activeEffect->text->text, "-45");
    EXPECT_FALSE(numbers->activeEffect->killed());
    Step(Seconds(1.0f));  // past the number's window
    other->hp = 5.0f;
    // The number shows the damage dealt, 10, and not the 5 hp that were left.
    other->GetDamageFromPlayer(10.0f);
    EXPECT_EQ(numbers->activeEffect->text->text, "-10");
    EXPECT_EQ(numbers->activeEffect->text->color, numbers->activeEffect->killColor);
}

TEST_F(MedusaStrikeTest, TwoQuickKillsMakeACombo) {
    Match(true, 3, 10.0f);
    bot->hp = 5.0f;
    manager->enemies[1]->hp = 5.0f;
    // No frame passes between the two kills, so the combo's time cannot run out.
    bot->GetDamageFromPlayer(10.0f);
    manager->enemies[1]->GetDamageFromPlayer(10.0f);
    EXPECT_EQ(combo->comboCount, 2);
    EXPECT_EQ(ui->player_kills, 2);
}

TEST_F(MedusaStrikeTest, TheSceneBoundEntryFindsTheSpawnerThroughThePlayersHud) {
    Match(true, 1, 10.0f);
    ui->enemyManager = manager;
    Player* hero = bot->player;
    // The test never sets strike.manager. The link it provides runs from this static pointer to
    // the player's ui and on to ui->enemyManager, so both must be set before EffectEnemies.
    Player::globalPlayerScript = hero;
    GameObject& holder = scene().CreateGameObject("Medusa");
    auto& strike = holder.AddComponent<MedusaUlti>();
    bot->hp = 100.0f;
    strike.EffectEnemies();
    EXPECT_EQ(strike.manager, manager);
    EXPECT_FLOAT_EQ(bot->hp, 80.0f);
    strike.EffectEnemies();
    EXPECT_FLOAT_EQ(bot->hp, 60.0f);
    // The pointer is static while the player belongs to this scene, so it must not stay set for
    // later tests. The checks above are EXPECTs, which do not leave the test, so a failed one does
    // not skip this line.
    Player::globalPlayerScript = nullptr;
}

}  // namespace
}  // namespace hf::testing
