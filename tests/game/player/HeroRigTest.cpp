/*
 * Builds a complete hero rig from the shipped hero catalog and plays it frame by frame, checking
 * that its parts are wired to each other. A test stores a hero, builds a scene with the rig and a
 * trigger box standing in for a bot, and then drives the player, its weapons manager or scripted
 * input. What comes out is read from the player, its bullet pool, its movement body and the box.
 * Scores, preferences and input are shared between tests, so the fixture resets input and
 * preferences and the tests compare scores with an earlier reading.
 */
#include "game/player/HeroRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/bots/Enemy.h"
#include "game/hud/UI.h"
#include "game/match/GameController.h"
#include "game/player/AutoShoot.h"
#include "game/player/Health.h"
#include "game/player/Player.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/PlayerInputHandler.h"
#include "game/player/PlayerTunnel.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/Roster.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/BulletPool.h"
#include "game/weapons/PlayerWeaponsManager.h"
#include "game/weapons/ProjectileBase.h"
#include "game/weapons/ProjectileStandard.h"
#include "game/weapons/WeaponController.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Stands in for a bot's hit volume: records what the bot damage intake reads from a player
// bullet that enters it.
class IntakeProbe : public Component {
public:
    // Counts accepted bullets, so a bullet that reports twice shows up as 2.
    int hits = 0;
    float damage = 0.0f;
    // Colliders without the tag or without a Bullet component are ignored. The damage is the sum
    // of the base and extra parts and holds the value of the latest hit, not a total.
    void OnTriggerEnter(Collider& other) override {
        if (!other.CompareTag("Bullet")) return;
        const auto* b = other.GetComponent<Bullet>();
        if (!b) return;
        ++hits;
        damage = b->damage + b->extraDamage;
    }
};

// Gives each test a fresh engine with physics and input, and the catalog to compare the rig with.
// BuildWithHero must run before the player, manager or probe pointers are used, as they are null
// until then.
class HeroRigTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().AddService<PhysicsService>();
        engine().AddService<InputService>();
        ScriptedInput::Reset();
        UI::win = UI::lose = false;  // a result of an earlier test would stop every hit
        PlayerPrefs::UseMemoryStore();
        std::string error;
        ASSERT_TRUE(HeroCatalog::Load(std::string(HEROFRONT_CONTENT_DIR) + "/heroes.json", catalog, error)) << error;
        // A stored hero plays only when owned: the roster that tells it is loaded here, not left
        // to an earlier test.
        ASSERT_TRUE(Roster::LoadShared(HEROFRONT_CONTENT_DIR, error)) << error;
    }
    // Input is global and outlives the engine. The walking test leaves W pressed, and without this
    // reset the key would carry over into the next test.
    void TearDown() override {
        ScriptedInput::Reset();
        Input::state().Reset();
        EngineFixture::TearDown();
    }

    // The rig is not told which hero to build: it takes the stored one, so the grant and the
    // preference have to be in place before the scene loads. Without the floor the hero falls as
    // soon as control begins.
    void BuildWithHero(int hero, bool floor = true) {
        Roster::GrantHero(hero);
        PlayerPrefs::SetInt(prefs::hero, hero);
        Load([this, floor](Scene& s) {
            player = &HeroRig::Build(s, catalog, Vector3(2.0f, 0.0f, 3.0f));
            player->startTime = 0.1f;
            if (floor) {
                GameObject& ground = s.CreateGameObject("floor");
                // The box is 1 high and centred at -0.5, so its top lies at y = 0, exactly where
                // the hero is placed.
                ground.AddComponent<BoxCollider>(Vector3(40.0f, 1.0f, 40.0f), Vector3(0.0f, -0.5f, 0.0f));
            }
            GameObject& bot = s.CreateGameObject("botHitVolume");
            bot.SetTag("Red");
            // Same x as the hero and 12 units ahead of it, so a straight shot along z meets the
            // box. Being 1 deep, its near face is at z = 14.5.
            bot.transform().SetPosition(Vector3(2.0f, 1.5f, 15.0f));
            bot.AddComponent<BoxCollider>(Vector3(3.0f, 3.0f, 1.0f)).SetIsTrigger(true);
            probe = &bot.AddComponent<IntakeProbe>();
        });
        // Lets the new components start. At 60 frames a second this is 0.05 s, still short of the
        // 0.1 s start delay, so tests that need control or a raised gun must step further.
        Step(3);
        manager = player->core->GetComponent<PlayerWeaponsManager>();
    }

    HeroCatalog catalog;
    Player* player = nullptr;
    PlayerWeaponsManager* manager = nullptr;
    IntakeProbe* probe = nullptr;
};

TEST_F(HeroRigTest, TheStoredHeroGetsItsHealthGunAndBullets) {
    BuildWithHero(2);
    const HeroEntry& leo = catalog.heroes[2];
    EXPECT_FLOAT_EQ(player->max_hp, leo.data.maxHp);
    EXPECT_FLOAT_EQ(player->hp, leo.data.maxHp);
    ASSERT_NE(manager->GetActiveWeapon(), nullptr);
    EXPECT_EQ(manager->GetActiveWeapon()->weaponName, leo.gun.name);
    EXPECT_EQ(player->weaponController, manager->GetActiveWeapon());
    EXPECT_FLOAT_EQ(player->bulletPool->bullets[0]->damage, leo.damage);
    // The weapon index is the hero's place in the catalog, the same 2 that was stored.
    EXPECT_EQ(player->weaponIndex, 2);
}

TEST_F(HeroRigTest, TheHeldGunIsDrawnOnlyByTheWeaponCamera) {
    BuildWithHero(0);
    const int layer = LayerMask::NameToLayer(HeroRig::kWeaponLayerName);
    ASSERT_GE(layer, 0);
    // The argument true takes in inactive children too, so a hidden part on the wrong layer is
    // also found.
    for (auto* part : manager->GetActiveWeapon()->GetComponentsInChildren<Transform>(true)) {
        EXPECT_EQ(part->gameObject().layer(), layer) << part->name();
    }
    EXPECT_TRUE(manager->weaponCamera->Sees(layer));
    EXPECT_FALSE(player->cam->GetComponent<Camera>()->Sees(layer));
}

TEST_F(HeroRigTest, AShotReachesABotHitVolumeCarryingItsDamageAndPassesThroughIt) {
    BuildWithHero(1);
    // The delay and the put-up take 0.1 s + 1 s, or 66 frames, and 80 leaves some room.
    Step(80);  // past the start delay and the one-second put-up of the gun
    ASSERT_EQ(manager->switchState, WeaponSwitchState::Up);
    manager->enableAuto = true;
    player->autoShoot->shooting = true;  // the touch trigger, as the fire button holds it
    Step();
    // The trigger is held for a single frame, so one bullet leaves and both the hit count and the
    // damage belong to it.
    player->autoShoot->shooting = false;
    ASSERT_EQ(player->bulletPool->shootCount(), 1);
    // Half a second for the bullet to cross the roughly 11.5 units to the box and, since it is not
    // stopped, to fly on beyond it.
    Step(30);
    EXPECT_EQ(probe->hits, 1);
    EXPECT_FLOAT_EQ(probe->damage, catalog.heroes[1].damage);
    EXPECT_TRUE(player->bulletPool->projectiles[1]->standard->active) << "a bot's trigger does not stop the bullet";
}

TEST_F(HeroRigTest, WithAutoShootOnTheHeroFiresByItselfAtALiveBotAndStopsWhenItDies) {
    // Stored before the build, so the setting is already there when the rig's components are
    // created and started.
    PlayerPrefs::SetInt(prefs::auto_shoot, 1);
    BuildWithHero(1);
    AutoShoot* aim = player->autoShoot;
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(&aim->gameObject(), player->cam.Get()) << "the camera is the aiming ray";
    EXPECT_EQ(manager->autoShoot, aim);
    EXPECT_EQ(player->playerInputHandler->autoShoot, aim);
    EXPECT_TRUE(aim->enabled);
    // A collider alone is not a target. The probe gets an Enemy marked alive, which the manual
    // shot test leaves out.
    probe->gameObject().AddComponent<Enemy>().alive = true;
    manager->enableAuto = true;
    Step(80);  // past the start delay and the put-up of the gun
    EXPECT_TRUE(aim->shooting);
    EXPECT_EQ(aim->enemyObj(), &probe->gameObject());
    // The test never sets the trigger itself. Two shots rather than one show that the fire goes on
    // by itself.
    EXPECT_GE(player->bulletPool->shootCount(), 2) << "the gun fires on its own";
    // It is the hero that dies here. The bot stays alive and in the line of fire, so the shooting
    // can only have ended through the hero's death.
    player->Dead();
    EXPECT_FALSE(aim->shooting);
    // Counted after the death, so the shots already fired do not matter and one more in the next
    // ten frames would fail the test.
    const int shots = player->bulletPool->shootCount();
    Step(10);
    EXPECT_EQ(player->bulletPool->shootCount(), shots);
}

TEST_F(HeroRigTest, TheOnScreenSwitchButtonReleasesTheTriggerAndTheSights) {
    BuildWithHero(0);
    // Both are switched on by hand, so finding them off afterwards is the work of the button and
    // not their starting state.
    player->autoShoot->shooting = true;
    manager->aiming = true;
    player->playerInputHandler->ChangeWeaponButton();
    EXPECT_FALSE(player->autoShoot->shooting);
    EXPECT_FALSE(manager->aiming);
    EXPECT_EQ(player->playerInputHandler->change_index, 1);
}

TEST_F(HeroRigTest, ABotBulletReachesThePlayerThroughTheTunnel) {
    BuildWithHero(0);
    auto* tunnel = player->core->GetComponentInChildren<PlayerTunnel>();
    ASSERT_NE(tunnel, nullptr);
    EXPECT_EQ(tunnel->gameObject().tag(), "Player");
    ASSERT_EQ(tunnel->player_script, player);
    // No bullet flies in this test. The damage goes through the tunnel's player pointer, from the
    // tagged hit volume under the core to the Player that holds the health.
    tunnel->player_script->GetHit(30.0f);
    EXPECT_FLOAT_EQ(player->hp, catalog.heroes[0].data.maxHp - 30.0f);
}

TEST_F(HeroRigTest, AHeroFallingOffTheMapDiesOnceAsAnyDeathAndComesBackAtItsStartWithItsGun) {
    BuildWithHero(0, false);
    auto* movement = player->core->GetComponent<PlayerCharacterController>();
    auto* body = player->core->GetComponent<Health>();
    ASSERT_EQ(player->coreController, movement);
    ASSERT_NE(body, nullptr);
    int deaths = 0;
    body->onDie.push_back([&deaths] { ++deaths; });
    // The score is static and may hold points from earlier tests, so only the difference counts.
    const int redBefore = GameController::redScore;
    Step(60);
    EXPECT_LT(movement->characterVelocity.y, -5.0f) << "control began and gravity pulls";
    EXPECT_FALSE(movement->isDead);
    ASSERT_EQ(manager->activeWeaponIndex, 0);
    // Steps until the fall kills the hero, for at most 5 more seconds. The limit turns a death
    // that never comes into a failed assertion instead of an endless loop.
    for (int i = 0; i < 5 * 60 && !movement->isDead; ++i) Step();
    ASSERT_TRUE(movement->isDead);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(Player::alive) << "the hero dies with its body";
    EXPECT_EQ(GameController::redScore, redBefore + 1) << "a fall scores for the red side like any death";
    EXPECT_FALSE(player->core->activeSelf());

    // The cast drops any part of a frame, and the two extra frames make up for it so the revive
    // has surely run.
    Step(static_cast<int>(Player::kReviveDelay * 60.0f) + 2);
    EXPECT_TRUE(Player::alive);
    EXPECT_FALSE(movement->isDead);
    EXPECT_FLOAT_EQ(body->currentHealth(), body->maxHealth);
    EXPECT_FLOAT_EQ(player->hp, player->max_hp);
    // There is still no floor, so the hero starts to fall again after the revive. The height has
    // to be checked at once, while it is near the start.
    EXPECT_GT(player->core->transform().position().y, -1.0f) << "back at the start, not still falling";
    // This second fall lasts about as long as the first 60 frames, in which the hero did not die
    // either, so the death count below stays at 1.
    Step(60);
    EXPECT_EQ(manager->activeWeaponIndex, 0) << "the gun is back in hand";
    EXPECT_NE(manager->GetActiveWeapon(), nullptr);
    EXPECT_EQ(deaths, 1);
}

TEST_F(HeroRigTest, TheGunBobsWhileTheHeroWalksAndRestsWhileItStands) {
    BuildWithHero(0);
    Step(80);  // control and the gun are up
    // The socket's position is the resting place plus recoil plus bob. Taking the first two away
    // leaves the length of the bob alone.
    auto bob = [this] {
        return Vec3::Magnitude(manager->weaponParentSocket->localPosition() - manager->weaponMainLocalPosition() -
                               manager->weaponRecoilLocalPosition());
    };
    EXPECT_NEAR(bob(), 0.0f, 1e-4f);
    EXPECT_TRUE(player->coreController->isGrounded) << "a body placed right on the floor stands on it";
    ScriptedInput::Press(KeyCode::W);
    float most = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Step();
        // The bob swings through its rest point, so one frame might show almost nothing. The
        // largest value over the walk is kept instead.
        most = std::max(most, bob());
    }
    // The hero starts at z = 3 and has to gain more than 2 units in 40 frames, which is an average
    // above 3 units a second.
    EXPECT_GT(player->core->transform().position().z, 3.0f + 2.0f) << "the hero walked";
    EXPECT_GT(most, 0.005f);
}

TEST_F(HeroRigTest, AKillGivesTheSpeedBurstAndFreezingStopsTheBody) {
    BuildWithHero(0);
    Step(30);
    auto* movement = player->coreController;
    ASSERT_NE(movement, nullptr);
    EXPECT_TRUE(movement->isActiveAndEnabled()) << "enabled after the start delay";
    player->KilledEnemy();
    EXPECT_FLOAT_EQ(movement->speedModifier, movement->sprintForce);
    player->Freeze();
    EXPECT_FALSE(movement->enabled());
    // Read after the freeze and compared ten frames later: the burst must not run down while the
    // movement body is disabled.
    const float modifier = movement->speedModifier;
    Step(10);
    EXPECT_FLOAT_EQ(movement->speedModifier, modifier);
}

}  // namespace
}  // namespace hf::testing
