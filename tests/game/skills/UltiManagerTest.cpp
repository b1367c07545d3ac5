// The ultimate's charge, use and end, and what each hero's effect does to the player.
#include "game/match/MatchEvents.h"
#include "game/skills/UltiManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/hud/UI.h"
#include "game/player/AutoShoot.h"
#include "game/player/Player.h"
#include "game/player/PlayerCharacterController.h"
#include "game/weapons/WeaponController.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Wires the player, gun and auto-shoot by hand instead of loading a match scene, so each test sees
// only the parts the ultimate touches. A test calls Build first; until then the pointers below are
// null.
class UltiManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().AddService<InputService>();
        // Scripted keys, the match result and the key bindings are reached through static calls,
        // so they outlive one test's scene. They are put back on both sides of each test: here
        // against what came before, in TearDown for what follows.
        ScriptedInput::Reset();
        UI::win = UI::lose = false;  // a result of an earlier test would stop every hit
        Input::bindings().ResetToDefaults();
    }
    void TearDown() override {
        ScriptedInput::Reset();
        Input::bindings().ResetToDefaults();
        EngineFixture::TearDown();
    }

    // A hero with a gun, movement and auto-shoot; the ultimate of hero `hero` charged to 100.
    void Build(int hero) {
        Load([this, hero](Scene& s) {
            GameObject& root = s.CreateGameObject("Player");
            GameObject& core = s.CreateGameObject("core", &root.transform());
            GameObject& cam = s.CreateGameObject("cam", &core.transform());
            cam.AddComponent<Camera>();
            autoShoot = &cam.AddComponent<AutoShoot>();
            movement = &core.AddComponent<PlayerCharacterController>();
            movement->SetEnabled(false);
            GameObject& gunObj = s.CreateGameObject("gun", &cam.transform());
            gun = &gunObj.AddComponent<WeaponController>();
            // Leo's ultimate is expected to refill the magazine to exactly this number.
            gun->maxAmmo = 10.0f;
            gunAnim = &gunObj.AddComponent<Animator>(AnimatorController::Builder()
                                                         .Bool("ulti")
                                                         .State("base", 1.0f).Loop()
                                                         .State("ulti", 1.0f).Loop()
                                                         .Build());
            player = &root.AddComponent<Player>();
            player->core = &core;
            player->cam = &cam;
            player->coreController = movement;
            player->weaponController = gun;
            player->autoShoot = autoShoot;
            // Distinct non-zero bonuses let a test tell leo's damage (10) from the plague's poison
            // (5) by value alone.
            player->leoExtraDamage = 10.0f;
            player->plaguePoison = 5.0f;
            ulti = &root.AddComponent<UltiManager>();
            ulti->heroIndex = hero;
            // A full charge of 100 drained at 10 a second lasts about ten seconds; the drain test
            // builds its times on these two numbers.
            ulti->totalFill = 100.0f;
            ulti->usagePerSec = 10.0f;
            ulti->player = player;
            ulti->anim = gunAnim;
            ultiImage = &s.CreateGameObject("ring").AddComponent<Image>();
            ulti->ultiImage = ultiImage;
            player->ultiManager = ulti;
        });
        // One frame runs before the test body gets control. The first test checks what it leaves:
        // a full charge, ready and not in use.
        Step();
    }

    // Uses the ultimate and ends it at `charge` (Cut adds its 1), not ready.
    void DrainTo(float charge) {
        // Use only takes effect while the ultimate is ready, so call this with a full charge, as
        // right after Build. DrainTo(99) sets the fill to 98 and Cut makes it 99. The call also
        // counts as one use in usedCount.
        ulti->Use();
        ulti->fill = charge - 1.0f;
        ulti->Cut();
    }

    // Rounds to the nearest whole frame. A plain cast would drop a frame whenever the division
    // lands just under a whole number, and the tests near a time limit would shift.
    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    // Raw pointers to objects the scene owns. Each Build loads a new scene and points them at its
    // objects, so a pointer copied before a second Build must not be used after it.
    Player* player = nullptr;
    UltiManager* ulti = nullptr;
    AutoShoot* autoShoot = nullptr;
    PlayerCharacterController* movement = nullptr;
    WeaponController* gun = nullptr;
    Animator* gunAnim = nullptr;
    Image* ultiImage = nullptr;
};

TEST_F(UltiManagerTest, AMatchStartsWithTheUltimateChargedAndTheRingFull) {
    Build(0);
    EXPECT_TRUE(ulti->ready);
    EXPECT_FALSE(ulti->active);
    EXPECT_FLOAT_EQ(ulti->fill, 100.0f);
    EXPECT_FLOAT_EQ(ultiImage->fillAmount, 1.0f);
    EXPECT_EQ(ultiImage->color, ulti->ready_color);
    EXPECT_EQ(UltiManager::usedCount, 0);
}

// Pins the boundary: 99 + 1 fills the ring to 100 yet keeps the not-ready colour, and only the
// following hit turns it ready. That hit would make 101, so the test also shows that the fill
// stops at the total.
TEST_F(UltiManagerTest, NinetyNinePlusOneIsNotReadyTheNextHitIs) {
    Build(0);
    DrainTo(99.0f);
    ulti->Fill(1);
    EXPECT_FLOAT_EQ(ulti->fill, 100.0f);
    EXPECT_FALSE(ulti->ready);
    EXPECT_EQ(ultiImage->color, ulti->notReady_color);
    ulti->Fill(1);
    EXPECT_TRUE(ulti->ready);
    EXPECT_FLOAT_EQ(ulti->fill, 100.0f);
    EXPECT_FLOAT_EQ(ultiImage->fillAmount, 1.0f);
    EXPECT_EQ(ultiImage->color, ulti->ready_color);
}

TEST_F(UltiManagerTest, PressingWhileNotReadyOrWhileActiveDoesNothing) {
    Build(2);
    DrainTo(40.0f);
    ulti->Use();
    EXPECT_FALSE(ulti->active);
    // The one use counted here is DrainTo's; the refused press added nothing.
    EXPECT_EQ(UltiManager::usedCount, 1);
    // Charges by hand instead of through hits, so that the next Use is accepted.
    ulti->fill = 100.0f;
    ulti->UltiReady();
    // Clears the log so that the count of 1 below belongs to the accepted use alone.
    MatchEvents::Reset();
    ulti->Use();
    ASSERT_TRUE(ulti->active);
    EXPECT_NE(MatchEvents::lastLine().find("\"event\":\"ultimate\""), std::string_view::npos) << "the log tells the ultimate";
    EXPECT_EQ(MatchEvents::count(), 1);
    // No frame passes between this reading and the comparison, so the drain cannot change the
    // value and a difference could only come from the second press.
    const float fill = ulti->fill;
    ulti->Use();
    EXPECT_EQ(UltiManager::usedCount, 2);
    EXPECT_FLOAT_EQ(ulti->fill, fill);
}

TEST_F(UltiManagerTest, TheActiveUltimateDrainsAndEndsBelowOneWithoutRefillingFromHits) {
    Build(3);
    ulti->Use();
    StepSeconds(1.0);
    // 100 - 10 x 1 s = 90. The half point of tolerance covers a few frames of drain either way.
    EXPECT_NEAR(ulti->fill, 90.0f, 0.5f);
    ulti->Fill(50);  // damage dealt during the ultimate does not refill it
    EXPECT_NEAR(ulti->fill, 90.0f, 0.5f);
    // 10.1 s in all would drain 101, just over the full charge, so the end has certainly come. It
    // comes below 1 and Cut adds 1, which is why the remainder is checked against 2.
    StepSeconds(9.1);
    EXPECT_FALSE(ulti->active);
    EXPECT_FALSE(ulti->ready);
    EXPECT_LT(ulti->fill, 2.0f);
    EXPECT_FALSE(player->isPoisonous);
}

TEST_F(UltiManagerTest, TheBurstTakesTheGunFromAutoShootForSixTenthsOfASecond) {
    Build(0);
    ulti->Use();
    EXPECT_FALSE(autoShoot->active);
    EXPECT_TRUE(gunAnim->GetBool("ulti"));
    EXPECT_TRUE(ulti->activateAuto());
    // 0.5 s is still inside the 0.6 s pause; the next 0.15 s brings the total to 0.65 s, just past
    // it.
    StepSeconds(0.5);
    EXPECT_FALSE(autoShoot->active);
    StepSeconds(0.15);
    EXPECT_TRUE(autoShoot->active);
    EXPECT_FALSE(gunAnim->GetBool("ulti"));
    EXPECT_FALSE(ulti->activateAuto());
}

TEST_F(UltiManagerTest, ADeathInsideTheBurstsPauseGivesTheGunBackAtOnce) {
    Build(0);
    ulti->Use();
    StepSeconds(0.2);
    // Cut comes 0.2 s into the pause and no frame follows it, so the gun must be handed back by
    // Cut itself and not by the pause running out.
    ulti->Cut();
    EXPECT_TRUE(autoShoot->active);
    EXPECT_FALSE(ulti->activateAuto());
}

TEST_F(UltiManagerTest, LeoBoostsRunningUnlocksAmmunitionAndAddsDamageUntilADeathEndsAllAtOnce) {
    Build(2);
    // Starts from the worst state, a locked gun with an empty magazine, so that both the unlocking
    // and the refill show.
    gun->weaponLocked = true;
    gun->m_CurrentAmmo = 0.0f;
    ulti->Use();
    EXPECT_TRUE(gun->unlimitedBullets);
    EXPECT_FALSE(gun->weaponLocked);
    EXPECT_FLOAT_EQ(gun->m_CurrentAmmo, 10.0f);
    EXPECT_FLOAT_EQ(player->extraDamage, 10.0f);
    EXPECT_FLOAT_EQ(movement->speedModifier, movement->leoSprint);
    // Poison is none of leo's business.
    player->PlaguePoison();
    // The poison was switched on directly, not by this ultimate, so the end of leo's must leave it
    // on while taking back its own bonus. The gun's lock is not put back either.
    ulti->Cut();
    EXPECT_FALSE(gun->unlimitedBullets);
    EXPECT_FALSE(gun->weaponLocked);
    EXPECT_FLOAT_EQ(player->extraDamage, 0.0f);
    EXPECT_TRUE(player->isPoisonous);
    EXPECT_FALSE(ulti->active);
}

TEST_F(UltiManagerTest, PoisonBulletsEndWithTheUltimateAndLeaveBonusDamageAlone) {
    Build(3);
    ulti->Use();
    EXPECT_TRUE(player->isPoisonous);
    EXPECT_FLOAT_EQ(player->poison(), 5.0f);
    // The mirror of the leo test: a bonus this ultimate did not give must survive its end, where
    // leo's end would set it to 0.
    player->extraDamage = 7.0f;
    ulti->Cut();
    EXPECT_FALSE(player->isPoisonous);
    EXPECT_FLOAT_EQ(player->poison(), 0.0f);
    EXPECT_FLOAT_EQ(player->extraDamage, 7.0f);
}

TEST_F(UltiManagerTest, ADeathHoldingAFullChargeLeavesItReadyAfterTheRevive) {
    Build(1);
    ASSERT_TRUE(ulti->ready);
    // Cut also runs when a player dies without having used the ultimate; here it must neither
    // spend the charge nor clear the readiness.
    ulti->Cut();
    EXPECT_TRUE(ulti->ready);
    EXPECT_FLOAT_EQ(ulti->fill, 100.0f);
    ulti->ResetPlayerWeapon();
    EXPECT_TRUE(ulti->ready);
    Step();
    EXPECT_TRUE(gunAnim->IsInState("base"));
}

// The same endings as above, reached the way a match reaches them: a lethal hit (the player's
// death cuts the ultimate) and the revive 4.2 s later.
TEST_F(UltiManagerTest, ALethalHitEndsEachHerosUltimateAtOnceAndTheReviveFindsTheChargeAsTheDeathLeftIt) {
    struct Case {
        const char* name;
        int hero;
        bool use;  // trigger the ultimate 0.2 s before the hit; else die holding the full charge
        bool readyAfterRevive;
    };
    const Case cases[] = {
        {"burst in its pause", 0, true, false},
        {"leo running", 2, true, false},
        {"poison bullets", 3, true, false},
        {"medusa never used", 1, false, true},
    };
    // Each row builds its own scene, but Player::alive is static and carries over, so it is set
    // again before the hit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.hero);
        Player::alive = true;
        if (c.use) {
            ulti->Use();
            StepSeconds(0.2);
            ASSERT_TRUE(ulti->active);
        }
        // One point more than full health, so a single hit kills.
        player->GetHit(player->max_hp + 1.0f);
        ASSERT_FALSE(Player::alive);
        EXPECT_FALSE(ulti->active);
        // Nothing of any effect outlives the death, in the same frame.
        EXPECT_TRUE(autoShoot->active);
        EXPECT_FALSE(ulti->activateAuto());
        EXPECT_FALSE(gunAnim->GetBool("ulti"));
        EXPECT_FALSE(movement->boost());
        EXPECT_FALSE(gun->unlimitedBullets);
        EXPECT_FLOAT_EQ(player->extraDamage, 0.0f);
        EXPECT_FALSE(player->isPoisonous);
        // 0.2 s beyond the 4.2 s revive. No damage is dealt meanwhile, so a used ultimate is still
        // not ready afterwards.
        StepSeconds(4.4);
        ASSERT_TRUE(Player::alive) << "revived";
        EXPECT_EQ(ulti->ready, c.readyAfterRevive);
        if (c.readyAfterRevive) {
            EXPECT_FLOAT_EQ(ulti->fill, 100.0f);
        }
        EXPECT_TRUE(gunAnim->IsInState("base"));
    }
}

TEST_F(UltiManagerTest, AnUnknownHeroSpendsTheChargeAndChangesNothing) {
    Build(7);
    // Hero 7 has no effect, yet the use itself goes through: the ultimate turns active while
    // auto-shoot, poison and ammunition stay as they were.
    ulti->Use();
    EXPECT_TRUE(ulti->active);
    EXPECT_TRUE(autoShoot->active);
    EXPECT_FALSE(player->isPoisonous);
    EXPECT_FALSE(gun->unlimitedBullets);
}

TEST_F(UltiManagerTest, KeyRUsesTheUltimateOnlyWhileThePlayerIsAlive) {
    Build(3);
    Player::alive = false;
    ScriptedInput::Press(KeyCode::R);
    Step();
    EXPECT_FALSE(ulti->active);
    // The key is released for a whole frame so that the second press counts as a new one and not
    // as the first still held.
    ScriptedInput::Release(KeyCode::R);
    Step();
    Player::alive = true;
    ScriptedInput::Press(KeyCode::R);
    Step();
    EXPECT_TRUE(ulti->active);
    EXPECT_TRUE(player->isPoisonous);
}

// The ultimate is rebound to F and R given to changing guns: R no longer fires it, F does.
TEST_F(UltiManagerTest, TheUltimateFollowsItsBindingOnlyOnceRebound) {
    Build(3);
    InputBindings& bindings = Input::bindings();
    // The order matters: Switch takes R away from the ultimate first, and only then does the
    // ultimate get F. The result of 0 or more is read as R having belonged to another action.
    ASSERT_GE(bindings.Bind(InputBindings::Find("Switch"), InputBinding::Key(KeyCode::R)), 0) << "R was the ultimate's";
    bindings.Bind(InputBindings::Find("Ulti"), InputBinding::Key(KeyCode::F));
    ScriptedInput::Press(KeyCode::R);
    Step();
    ScriptedInput::Release(KeyCode::R);
    Step();
    EXPECT_FALSE(ulti->active) << "R now changes guns and does nothing else";
    ScriptedInput::Press(KeyCode::F);
    Step();
    EXPECT_TRUE(ulti->active);
}

TEST_F(UltiManagerTest, DamageThePlayerDealtChargesTheUltimateInThePlayersNextFrame) {
    Build(0);
    DrainTo(10.0f);
    Player::damage_given = 12.9f;
    Player::damageHitEffect = true;
    Step();
    // 10 + 12 = 22: the fraction of 12.9 is dropped. The flag is lowered in the same frame, so the
    // same damage is not credited again in the next one.
    EXPECT_FLOAT_EQ(ulti->fill, 22.0f);
    EXPECT_FALSE(Player::damageHitEffect);
    EXPECT_FLOAT_EQ(ultiImage->fillAmount, 0.22f);
}

}  // namespace
}  // namespace hf::testing
