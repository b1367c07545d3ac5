/*
 * Checks how a bot loses health: bullets from the player and from other bots, poison clouds, the
 * poison pool left by poisonous bullets, and direct damage calls. A test gets one started bot from
 * `Bot()`, builds a contact object next to it and hands that object's collider to `OnTriggerEnter`
 * or `OnTriggerStay`, then reads health, `killerIndex`, `lastAttacker`, the kill count and the
 * shared statics. Two parameterised tables cover which tag hurts which side. The last group adds
 * the physics service, so there the contacts come from stepping the engine instead of from a
 * direct call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/bots/BotBullet.h"
#include "game/bots/BotFixture.h"
#include "game/bots/PoisonProp.h"
#include "game/match/EventTape.h"
#include "game/match/Tags.h"
#include "game/player/Player.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/BulletPool.h"
#include "game/weapons/ProjectileStandard.h"
#include "game/weapons/ShootEffects.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"

namespace hf::testing {
namespace {

// Becomes the three flags of `UpdateTeam`, exactly one of them true. Grey is the free-for-all
// side, hurt by player, blue and grey bullets in the table below.
enum class Side { Red, Blue, Grey };

// Heights of contact, relative to a bot standing at y = 0 with its head marker at 0.4 and its
// body marker at -0.4.
constexpr float kHead = 0.45f;
// Between the two markers, so neither multiplier applies.
constexpr float kBody = 0.0f;
// Below the body marker, where the foot multiplier of 0.75 applies: 30 damage becomes 22.5 and
// lands as 22.
constexpr float kFoot = -0.45f;
// An untouched killerIndex, to tell "not written" from any credit.
constexpr int kNoCredit = 9;

// Builds the bot and the contact objects. Contacts are handed over as colliders because that is
// what the bot's trigger handlers take; the handlers look up the bullet or cloud component from
// there.
class EnemyDamageTest : public BotFixture {
protected:
    // These four statics are not covered by `ResetMatchStatics`, so without this a player hit in
    // one test would leave its hit marker and damage set for the next, and checks such as "bot
    // hits give the player nothing" would fail.
    void TearDown() override {
        Player::damage_given = 0.0f;
        Player::damageHitEffect = false;
        ShootEffects::crosshair_active = false;
        ShootEffects::startTimer = false;
        BotFixture::TearDown();
    }

    // One started bot of a team deathmatch, given `side`, with height markers, a player that
    // counts kills, and 100 health.
    Enemy& Bot(Side side = Side::Red) {
        // The order matters: the arena creates the manager, `SpawnMode` fills its list of enemies
        // and runs their first frame, and `StartBots` begins play. Only then does
        // `enemies.front()` refer to a running bot.
        Arena();
        SpawnMode(true, false, false, false, 1);
        manager->StartBots();
        Step();
        Enemy& e = *manager->enemies.front();
        // Set after spawning, so it replaces whichever side the spawner gave the bot.
        e.UpdateTeam(side == Side::Red, side == Side::Blue, side == Side::Grey);
        e.head_area = &Marker(e, 0.4f);
        e.body_area = &Marker(e, -0.4f);
        e.headshotMultiplier = 2.0f;
        e.footshotMultiplier = 0.75f;
        // The arena's records carry 100 or 150 maximum health depending on the hero. Writing all
        // three fields makes `100.0f - e.hp` the damage taken, whatever hero was spawned.
        e.maxHp = e.hpa = e.hp = 100.0f;
        // Lets a test tell a hit that credited nobody from one that credited the player, whose
        // index is 0.
        e.killerIndex = kNoCredit;
        // Kept inactive: only its kill count is under test.
        GameObject& actor = scene().CreateGameObject("PlayerActor");
        actor.SetActive(false);
        // Linked by hand to the player below, and kept in the fixture so tests can read
        // `player_kills` from it.
        ui = &actor.AddComponent<UI>();
        e.player = &actor.AddComponent<Player>();
        e.player->ui = ui;
        e.playerObject = player;
        return e;
    }

    // A child of the bot, so the height is measured from the bot and stays right wherever it
    // spawned or walked.
    GameObject& Marker(Enemy& e, float height) {
        GameObject& m = scene().CreateGameObject("Marker", &e.transform());
        m.transform().SetLocalPosition({0.0f, height, 0.0f});
        return m;
    }

    // A contact object at the bot's x and z, at height y (relative to the bot).
    GameObject& Contact(const Enemy& e, const std::string& tag, float y) {
        GameObject& obj = scene().CreateGameObject(tag);
        obj.SetTag(tag);
        obj.transform().SetPosition(e.transform().position() + Vector3(0.0f, y, 0.0f));
        obj.AddComponent<SphereCollider>(0.05f).SetIsTrigger(true);
        return obj;
    }

    // `extra` is added to `damage` before the result is cut to a whole number: 10 and 5.9 take 15
    // health.
    Collider& PlayerBullet(const Enemy& e, float damage, float y, float extra = 0.0f, bool poisonous = false) {
        GameObject& obj = Contact(e, tags::Bullet, y);
        auto& b = obj.AddComponent<Bullet>();
        b.damage = damage;
        b.extraDamage = extra;
        b.isPoisonous = poisonous;
        return *obj.GetComponent<Collider>();
    }

    // `shooter` decides whether the bullet is the bot's own, and `name` is what should end up in
    // `lastAttacker`. The bullet starts active, so a test can see whether the hit stopped it.
    Collider& BotShot(const Enemy& e, const std::string& tag, float damage, float y, GameObject* shooter,
                      const std::string& name = "Rex") {
        GameObject& obj = Contact(e, tag, y);
        auto& b = obj.AddComponent<BotBullet>();
        b.damage = damage;
        b.parent = shooter;
        b.botName = name;
        b.active = true;
        return *obj.GetComponent<Collider>();
    }

    // `maker` is the name credited when a bot's cloud hurts. `byPlayer` changes both the credit
    // and, for a red cloud, whether bots are hurt at all.
    Collider& Cloud(const Enemy& e, const std::string& tag, bool byPlayer, float damage, const std::string& maker) {
        GameObject& obj = Contact(e, tag, 0.0f);
        auto& p = obj.AddComponent<PoisonProp>();
        p.player = byPlayer;
        p.damage = damage;
        p.id = maker;
        return *obj.GetComponent<Collider>();
    }

    GameObject& Shooter() { return scene().CreateGameObject("Shooter"); }

    UI* ui = nullptr;
};

// One row of the hit table: the bullet to fire at a bot of `side`, then the health it should
// remove and the `killerIndex` it should leave, with `kNoCredit` meaning the hit was ignored.
struct HitCase {
    const char* name;
    Side side;
    const char* tag;
    float damage;
    float extra;
    float y;
    float removed;
    int killer;
};

class DamageTable : public EnemyDamageTest, public ::testing::WithParamInterface<HitCase> {};

// A player bullet and a bot bullet carry different components, so the tag picks the builder.
// "Wall" also goes through `BotShot`, which shows that the tag alone makes the bot ignore it.
TEST_P(DamageTable, EachTagHurtsTheSidesItShouldByItsScaledWholeDamage) {
    const HitCase c = GetParam();
    Enemy& e = Bot(c.side);
    const std::string tag = c.tag;
    if (tag == tags::Bullet) {
        e.OnTriggerEnter(PlayerBullet(e, c.damage, c.y, c.extra));
    } else {
        e.OnTriggerEnter(BotShot(e, tag, c.damage, c.y, &Shooter()));
    }
    EXPECT_FLOAT_EQ(100.0f - e.hp, c.removed);
    EXPECT_EQ(e.killerIndex, c.killer);
    // Holds for all rows, as the largest loss is 60 of 100.
    EXPECT_TRUE(e.alive);
}

// Bot bullets are scaled by 1.5, then by the height multiplier, and cut to whole numbers: a foot
// shot of 10 gives 15, then 11.25, and removes 11. The killer is 0 for the player, 1 for a red
// bullet and 2 for a blue or grey one. The row name becomes part of the test name, so it must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Hits, DamageTable,
    ::testing::Values(
        HitCase{"PlayerHeadshotDoubles", Side::Red, "Bullet", 30.0f, 0.0f, kHead, 60.0f, 0},
        HitCase{"PlayerBodyShot", Side::Red, "Bullet", 30.0f, 0.0f, kBody, 30.0f, 0},
        HitCase{"PlayerFootShotTruncated", Side::Red, "Bullet", 30.0f, 0.0f, kFoot, 22.0f, 0},
        HitCase{"PlayerExtraDamageAddsThenTruncates", Side::Red, "Bullet", 10.0f, 5.9f, kBody, 15.0f, 0},
        HitCase{"PlayerHurtsFreeForAll", Side::Grey, "Bullet", 20.0f, 0.0f, kBody, 20.0f, 0},
        HitCase{"PlayerSparesBlue", Side::Blue, "Bullet", 30.0f, 0.0f, kBody, 0.0f, kNoCredit},
        HitCase{"RedOnBlueTimesOneAndAHalf", Side::Blue, "BulletRed", 10.0f, 0.0f, kBody, 15.0f, 1},
        HitCase{"RedOnBlueTruncated", Side::Blue, "BulletRed", 7.0f, 0.0f, kBody, 10.0f, 1},
        HitCase{"RedOnBlueHeadshot", Side::Blue, "BulletRed", 10.0f, 0.0f, kHead, 30.0f, 1},
        HitCase{"RedSparesRed", Side::Red, "BulletRed", 10.0f, 0.0f, kBody, 0.0f, kNoCredit},
        HitCase{"BlueOnRed", Side::Red, "BulletBlue", 10.0f, 0.0f, kBody, 15.0f, 2},
        HitCase{"BlueOnFreeForAllFootShot", Side::Grey, "BulletBlue", 10.0f, 0.0f, kFoot, 11.0f, 2},
        HitCase{"BlueSparesBlue", Side::Blue, "BulletBlue", 10.0f, 0.0f, kBody, 0.0f, kNoCredit},
        HitCase{"GreyOnFreeForAll", Side::Grey, "BulletGrey", 10.0f, 0.0f, kBody, 15.0f, 2},
        HitCase{"GreySparesBlue", Side::Blue, "BulletGrey", 10.0f, 0.0f, kBody, 0.0f, kNoCredit},
        HitCase{"OtherTagsAreIgnored", Side::Red, "Wall", 10.0f, 0.0f, kBody, 0.0f, kNoCredit}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyDamageTest, APlayerHeadshotFeedsTheUltimateChargeAndTheHitMarker) {
    Enemy& e = Bot();
    e.OnTriggerEnter(PlayerBullet(e, 30.0f, kHead));
    EXPECT_FLOAT_EQ(Player::damage_given, 60.0f);
    EXPECT_TRUE(Player::damageHitEffect);
    EXPECT_TRUE(ShootEffects::crosshair_active);
    EXPECT_TRUE(ShootEffects::startTimer);
}

TEST_F(EnemyDamageTest, ABotBulletThatHurtsIsStoppedAndCreditsItsShooter) {
    Enemy& e = Bot(Side::Blue);
    Collider& shot = BotShot(e, tags::BulletRed, 10.0f, kBody, &Shooter(), "Rex");
    e.OnTriggerEnter(shot);
    const auto* bullet = shot.GetComponent<BotBullet>();
    EXPECT_FALSE(bullet->active);
    // A stopped bullet is moved away to the parking position, not destroyed.
    EXPECT_EQ(shot.transform().position(), BotBullet::kParkPosition);
    EXPECT_EQ(e.lastAttacker, "Rex");
    EXPECT_FALSE(Player::damageHitEffect) << "bot hits give the player nothing";
    EXPECT_FALSE(ShootEffects::crosshair_active);
}

// The bullet's parent is the bot itself. `killerIndex` is still written, while health,
// `lastAttacker` and the bullet stay as they were. A hit from another shooter would have cost 75.
TEST_F(EnemyDamageTest, AFreeForAllBotIsNotHurtByItsOwnBulletButIsStillMarkedAsHitByABot) {
    Enemy& e = Bot(Side::Grey);
    Collider& own = BotShot(e, tags::BulletGrey, 50.0f, kBody, &e.gameObject(), e.id);
    e.OnTriggerEnter(own);
    EXPECT_FLOAT_EQ(e.hp, 100.0f);
    EXPECT_EQ(e.killerIndex, 2);
    EXPECT_TRUE(own.GetComponent<BotBullet>()->active) << "its own bullet flies on";
    EXPECT_TRUE(e.lastAttacker.empty());
}

// The limit is strict: 3 less 1 leaves exactly 2 and the bot lives, and the next point leaves 1
// and kills it.
TEST_F(EnemyDamageTest, ABotDiesOnlyWhenHealthFallsBelowTwo) {
    Enemy& e = Bot();
    e.hp = 3.0f;
    e.OnTriggerEnter(PlayerBullet(e, 1.0f, kBody));
    EXPECT_TRUE(e.alive);
    EXPECT_FLOAT_EQ(e.hp, 2.0f);
    e.OnTriggerEnter(PlayerBullet(e, 1.0f, kBody));
    EXPECT_FALSE(e.alive);
    EXPECT_EQ(e.killerIndex, 0);
    EXPECT_EQ(ui->player_kills, 1);
}

TEST_F(EnemyDamageTest, ADeadBotTakesNoMoreDamageAndCreditsThePlayerOnce) {
    Enemy& e = Bot();
    e.OnTriggerEnter(PlayerBullet(e, 150.0f, kBody));
    ASSERT_FALSE(e.alive);
    EXPECT_EQ(ui->player_kills, 1);
    // Kept so that the hits on the dead bot can be compared with the score right after the first
    // death.
    const int blueScore = GameController::blueScore;
    EXPECT_EQ(blueScore, 1) << "a red bot's death scores for blue in team deathmatch";

    e.OnTriggerEnter(PlayerBullet(e, 50.0f, kBody));
    e.OnTriggerEnter(BotShot(e, tags::BulletBlue, 50.0f, kBody, &Shooter()));
    e.GetDamageFromPlayer(50.0f);
    e.GetDamage(50, true);
    e.GivePoisonBulletDamage();
    // The first shot dealt 150 against 100 health, so zero here also shows that health does not go
    // negative.
    EXPECT_FLOAT_EQ(e.hp, 0.0f);
    EXPECT_EQ(ui->player_kills, 1);
    EXPECT_EQ(GameController::blueScore, blueScore) << "no second death";
    EXPECT_EQ(e.killerIndex, 0);
}

TEST_F(EnemyDamageTest, ABotKillIsCreditedToTheShooterAndNotToThePlayer) {
    Enemy& e = Bot(Side::Blue);
    e.hp = 10.0f;
    // The 10 damage becomes 15 through the bot scale, more than the 10 health left.
    e.OnTriggerEnter(BotShot(e, tags::BulletRed, 10.0f, kBody, &Shooter(), "Rex"));
    EXPECT_FALSE(e.alive);
    EXPECT_EQ(e.killerIndex, 1);
    EXPECT_EQ(e.lastAttacker, "Rex");
    EXPECT_EQ(ui->player_kills, 0);
    EXPECT_EQ(GameController::redScore, 1);
}

TEST_F(EnemyDamageTest, GenericDamageCreditsThePlayerOnlyWhenItCameFromThePlayer) {
    Enemy& e = Bot();
    e.GetDamage(30, false);
    EXPECT_FLOAT_EQ(e.hp, 70.0f);
    EXPECT_EQ(e.killerIndex, kNoCredit);
    EXPECT_FALSE(Player::damageHitEffect);
    // 70 less 69 leaves 1, below the limit of 2, so this hit kills. `damage_given` then reads 69
    // because the earlier 30 did not come from the player.
    e.GetDamage(69, true);
    EXPECT_FALSE(e.alive);
    EXPECT_EQ(e.killerIndex, 0);
    EXPECT_FLOAT_EQ(Player::damage_given, 69.0f);
    EXPECT_EQ(ui->player_kills, 1);
}

TEST_F(EnemyDamageTest, APlayerHitShowsBloodAtTheBulletsHeightOnlyWhenBloodIsOn) {
    Enemy& e = Bot();
    GameObject& blood = scene().CreateGameObject("Blood");
    e.blood = &blood;
    e.bloodEffect = &blood.AddComponent<ParticleSystem>();
    Step();
    // Stopped before the first hit, so `isPlaying` can only become true through a hit. The blood
    // object has no parent and stays at the origin until a hit moves it.
    e.bloodEffect->Stop(true);
    e.bloodEnabled = false;
    e.OnTriggerEnter(PlayerBullet(e, 5.0f, 0.3f));
    EXPECT_FALSE(e.bloodEffect->isPlaying());
    EXPECT_EQ(blood.transform().position(), Vec3::zero);

    e.bloodEnabled = true;
    e.OnTriggerEnter(PlayerBullet(e, 5.0f, 0.3f));
    EXPECT_TRUE(e.bloodEffect->isPlaying());
    const Vector3 p = blood.transform().position();
    const Vector3 bot = e.transform().position();
    EXPECT_FLOAT_EQ(p.x, bot.x);
    EXPECT_FLOAT_EQ(p.y, bot.y + 0.3f);
    EXPECT_FLOAT_EQ(p.z, bot.z);
}

// A poisonous hit adds 30 to the pool, and the third in a row also bursts for 20 and resets the
// count. The pool then drains by 10 every two seconds, counted from the last hit.
TEST_F(EnemyDamageTest, ThreePoisonousBulletsBurstOnceThenThePoolTicksTenEveryTwoSeconds) {
    Enemy& e = Bot();
    e.maxHp = e.hpa = e.hp = 1000.0f;
    LogCapture log;
    for (int hit = 0; hit < 3; ++hit) {
        e.OnTriggerEnter(PlayerBullet(e, 10.0f, kBody, 0.0f, true));
        Step(Seconds(0.5f));
    }
    EXPECT_EQ(log.Count("30 is ulti damage", LogLevel::Info), 3);
    EXPECT_FLOAT_EQ(e.poisonDamage, 90.0f);
    EXPECT_EQ(e.poisonCount, 0);
    EXPECT_FLOAT_EQ(e.hp, 1000.0f - 30.0f - 20.0f) << "three hits and one burst";
    // This is the latest hit and not a sum: the burst wrote 20 first, then the third bullet's own
    // 10 replaced it.
    EXPECT_FLOAT_EQ(Player::damage_given, 10.0f);

    // Counted from the first hit, a tick would already have come one second after the third.
    // Unchanged health here shows that a new hit restarts the wait.
    Step(Seconds(1.4f));  // 1.9 s after the last hit
    EXPECT_FLOAT_EQ(e.hp, 950.0f);
    Step(Seconds(0.2f));
    EXPECT_FLOAT_EQ(e.hp, 940.0f);
    // Nine ticks of 10 empty the pool of 90, taking 950 down to 860.
    Step(Seconds(16.0f));  // just past the ninth tick, 18 s after the last hit
    EXPECT_FLOAT_EQ(e.hp, 860.0f);
    EXPECT_FLOAT_EQ(e.poisonDamage, 0.0f);
    Step(Seconds(5.0f));  // before regeneration starts
    EXPECT_FLOAT_EQ(e.hp, 860.0f) << "the chain has ended";
}

TEST_F(EnemyDamageTest, APoisonBurstThatKillsEndsTheHitAndCreditsOnce) {
    Enemy& e = Bot();
    // Makes the next poisonous bullet the third one. Its burst of 20 takes 21 health to 1, which
    // is fatal before the bullet's own 10 is applied.
    e.poisonCount = 2;
    e.hp = 21.0f;
    e.OnTriggerEnter(PlayerBullet(e, 10.0f, kBody, 0.0f, true));
    EXPECT_FALSE(e.alive);
    EXPECT_EQ(ui->player_kills, 1);
    EXPECT_FLOAT_EQ(Player::damage_given, 20.0f) << "the bullet's own damage never landed";
    Step(Seconds(3.0f));  // the pending pool tick finds the bot dead
    EXPECT_EQ(ui->player_kills, 1);
    EXPECT_FLOAT_EQ(e.poisonDamage, 0.0f);
    // Six seconds after death in total, past the respawn. A pool that outlived the death could
    // have ticked on the new life and left it short of `maxHp`.
    Step(Seconds(3.0f));  // respawned 5 s after death
    ASSERT_TRUE(e.alive);
    EXPECT_FLOAT_EQ(e.hp, e.maxHp) << "no tick left over for the new life";
}

struct CloudCase {
    const char* name;
    const char* tag;
    bool byPlayer;
    Side side;
    bool hurts;
    int killer;
};

class CloudTable : public EnemyDamageTest, public ::testing::WithParamInterface<CloudCase> {};

// The handler is called once a frame, as for a real stay. In 0.6 seconds just one tick falls due,
// and its 12.5 damage is cut to 12.
TEST_P(CloudTable, APoisonCloudHurtsOnlyTheSideItIsMadeAgainst) {
    const CloudCase c = GetParam();
    Enemy& e = Bot(c.side);
    Collider& cloud = Cloud(e, c.tag, c.byPlayer, 12.5f, "Vex");
    for (int i = 0; i < Seconds(0.6f); ++i) {
        e.OnTriggerStay(cloud);
        Step();
    }
    EXPECT_FLOAT_EQ(100.0f - e.hp, c.hurts ? 12.0f : 0.0f);
    EXPECT_EQ(e.killerIndex, c.killer);
    EXPECT_EQ(Player::damageHitEffect, c.hurts && c.byPlayer);
}

// A blue cloud hurts red and free-for-all bots, a red cloud hurts blue ones. The player's red
// cloud is the exception and hurts no bot.
INSTANTIATE_TEST_SUITE_P(
    Clouds, CloudTable,
    ::testing::Values(CloudCase{"PlayersBlueCloudOnRed", "PoisonBlue", true, Side::Red, true, 0},
                      CloudCase{"PlayersBlueCloudOnFreeForAll", "PoisonBlue", true, Side::Grey, true, 0},
                      CloudCase{"PlayersBlueCloudSparesBlue", "PoisonBlue", true, Side::Blue, false, kNoCredit},
                      CloudCase{"BotsBlueCloudOnRed", "PoisonBlue", false, Side::Red, true, 2},
                      CloudCase{"BotsBlueCloudSparesBlue", "PoisonBlue", false, Side::Blue, false, kNoCredit},
                      CloudCase{"BotsRedCloudOnBlue", "PoisonRed", false, Side::Blue, true, 1},
                      CloudCase{"BotsRedCloudSparesRed", "PoisonRed", false, Side::Red, false, kNoCredit},
                      CloudCase{"PlayersRedCloudHurtsNoBot", "PoisonRed", true, Side::Blue, false, kNoCredit}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyDamageTest, AStayInACloudTicksFirstAfterHalfASecondAndAtMostTwiceASecond) {
    Enemy& e = Bot();
    e.maxHp = e.hpa = e.hp = 1000.0f;
    Collider& cloud = Cloud(e, tags::PoisonBlue, true, 10.0f, "Player");
    auto stay = [&](float seconds) {
        for (int i = 0; i < Seconds(seconds); ++i) {
            e.OnTriggerStay(cloud);
            Step();
        }
    };
    stay(0.45f);
    EXPECT_FLOAT_EQ(e.hp, 1000.0f);
    stay(0.1f);
    EXPECT_FLOAT_EQ(e.hp, 990.0f);
    stay(2.45f);  // 3 s in the cloud
    // The half-second wait is measured in whole frames and may overrun a little, so three seconds
    // give five or six ticks; six is the ceiling at two a second.
    const float ticks = (1000.0f - e.hp) / 10.0f;
    EXPECT_GE(ticks, 5.0f);
    EXPECT_LE(ticks, 6.0f);
}

TEST_F(EnemyDamageTest, ALethalBotCloudTickCreditsTheCloudsMaker) {
    Enemy& e = Bot(Side::Blue);
    e.hp = 5.0f;
    // One tick of 4 takes 5 health to 1, below the limit, so the first tick kills.
    Collider& cloud = Cloud(e, tags::PoisonRed, false, 4.0f, "Vex");
    for (int i = 0; i < Seconds(0.6f); ++i) {
        e.OnTriggerStay(cloud);
        Step();
    }
    EXPECT_FALSE(e.alive);
    EXPECT_EQ(e.killerIndex, 1);
    EXPECT_EQ(e.lastAttacker, "Vex");
    EXPECT_EQ(ui->player_kills, 0);
}

// Once a result is declared play is over: every lethal path finds nothing to hurt, so no kill is
// logged or credited and no score moves after the result.
TEST_F(EnemyDamageTest, AfterTheResultNoPathHurtsABotOrCountsAKill) {
    // Created before any damage, so that a kill logged by one of the paths would be on it.
    EventTape tape;
    Enemy& e = Bot();
    e.hp = 5.0f;
    e.poisonDamage = 50.0f;  // a pool filled before the result
    e.poisonCount = 2;       // the next poisonous hit would burst
    UI::win = true;
    Collider& cloud = Cloud(e, tags::PoisonBlue, true, 10.0f, "Player");
    // The paths run in order on the same bot, with 5 health and nothing restored between them.
    // Each would be lethal during play; even a single pool tick takes 10.
    const struct {
        const char* path;
        std::function<void()> deal;
    } paths[] = {
        {"player bullet", [&] { e.OnTriggerEnter(PlayerBullet(e, 50.0f, kBody)); }},
        {"poisonous bullet", [&] { e.OnTriggerEnter(PlayerBullet(e, 50.0f, kBody, 0.0f, true)); }},
        {"bot bullet", [&] { e.OnTriggerEnter(BotShot(e, tags::BulletBlue, 50.0f, kBody, &Shooter())); }},
        {"poison cloud", [&] {
             // Longer than the half second before a cloud's first tick, so a tick would have come
             // due if play were still on.
             for (int i = 0; i < Seconds(0.6f); ++i) {
                 e.OnTriggerStay(cloud);
                 Step();
             }
         }},
        {"poison pool tick", [&] { e.GivePoisonBulletDamage(); }},
        {"player damage", [&] { e.GetDamageFromPlayer(50.0f); }},
        {"generic damage", [&] { e.GetDamage(50, true); }},
        {"petrifying strike", [&] { e.MedusaUlti(); }},
        {"elimination", [&] { e.Eliminate(); }},
    };
    for (const auto& p : paths) {
        // Names the path in a failure message, since all of them share the same two checks.
        SCOPED_TRACE(p.path);
        p.deal();
        EXPECT_TRUE(e.alive);
        EXPECT_FLOAT_EQ(e.hp, 5.0f);
    }
    EXPECT_EQ(ui->player_kills, 0);
    EXPECT_EQ(GameController::blueScore, 0);
    EXPECT_FALSE(GameController::updateScores);
    EXPECT_TRUE(tape.Events("kill").empty());
}

// `Contact` adds just a tag and a collider. The tags are ones that hurt a red bot, so the handler
// gets as far as looking for the missing component, logs one error and leaves health alone.
TEST_F(EnemyDamageTest, ContactsMissingTheirComponentAreLoggedAndHurtNothing) {
    Enemy& e = Bot();
    LogCapture log;
    e.OnTriggerEnter(*Contact(e, tags::Bullet, kBody).GetComponent<Collider>());
    e.OnTriggerEnter(*Contact(e, tags::BulletBlue, kBody).GetComponent<Collider>());
    e.OnTriggerStay(*Contact(e, tags::PoisonBlue, kBody).GetComponent<Collider>());
    EXPECT_EQ(log.Count("without a Bullet", LogLevel::Error), 1);
    EXPECT_EQ(log.Count("without a BotBullet", LogLevel::Error), 1);
    EXPECT_EQ(log.Count("without a PoisonProp", LogLevel::Error), 1);
    EXPECT_FLOAT_EQ(e.hp, 100.0f);
}

// Real contacts: a pooled player bullet flies into a bot's hit volume through the physics step.
class EnemyContactTest : public EnemyDamageTest {
protected:
    static constexpr int kBulletLayer = 9;

    // The service is added after the base set-up, which prepares the engine it is added to.
    void SetUp() override {
        EnemyDamageTest::SetUp();
        engine().AddService<PhysicsService>();
    }

    BulletPool& Pool() {
        GameObject& obj = scene().CreateGameObject("Pool");
        auto& pool = obj.AddComponent<BulletPool>();
        // With no gravity the bullet flies level, and at speed 20 it covers the three units to the
        // bot in about 0.15 seconds, well within the half second the tests wait.
        BulletTables tables;
        tables.damages = {20.0f};
        tables.radius = {0.05f};
        tables.speed = {20.0f};
        tables.gravity = {0.0f};
        tables.correction = {-1.0f};
        pool.Populate(3, tables, kBulletLayer, AudioClip{});
        return pool;
    }
};

TEST_F(EnemyContactTest, APooledPlayerBulletFlyingIntoABotsHitVolumeDealsItsDamageOnce) {
    Enemy& e = Bot();
    e.bot->Freeze();  // stands still
    // The template's hit volume and aim-assist capsule are triggers, so bullets reach the volume.
    e.boxCollider->SetIsTrigger(true);
    e.assistor->col->SetIsTrigger(true);
    BulletPool& pool = Pool();
    Step();
    const Vector3 muzzle = e.transform().position() + Vector3(0.0f, kBody, -3.0f);
    LogCapture log;  // no gun camera here: the bullet flies straight from the muzzle
    pool.Shoot(nullptr, Vec3::forward, muzzle, 5.0f, false);
    // Long enough for the bullet to stay in or pass through the volume over several steps, so a
    // repeated hit would take health below 75.
    Step(Seconds(0.5f));
    EXPECT_FLOAT_EQ(e.hp, 75.0f) << "20 and 5 extra, once";
    EXPECT_EQ(e.killerIndex, 0);
    EXPECT_FLOAT_EQ(Player::damage_given, 25.0f);
    EXPECT_TRUE(ShootEffects::crosshair_active);
}

TEST_F(EnemyContactTest, ABulletStillInFlightWhenTheResultComesHurtsNobody) {
    Enemy& e = Bot();
    e.bot->Freeze();
    e.boxCollider->SetIsTrigger(true);
    e.assistor->col->SetIsTrigger(true);
    // The bullet's 20 damage would kill this bot if it still counted on arrival.
    e.hp = 10.0f;
    BulletPool& pool = Pool();
    Step();
    LogCapture log;
    pool.Shoot(nullptr, Vec3::forward, e.transform().position() + Vector3(0.0f, kBody, -3.0f), 0.0f, false);
    Step();
    UI::lose = true;  // declared while the bullet flies
    Step(Seconds(0.5f));
    EXPECT_TRUE(e.alive);
    EXPECT_FLOAT_EQ(e.hp, 10.0f);
    EXPECT_EQ(ui->player_kills, 0);
}

TEST_F(EnemyContactTest, ABotStandingInAPoisonCloudTicksAtMostTwiceASecond) {
    Enemy& e = Bot();
    e.bot->Freeze();
    e.boxCollider->SetIsTrigger(true);
    e.maxHp = e.hpa = e.hp = 1000.0f;
    Collider& cloud = Cloud(e, tags::PoisonBlue, true, 10.0f, "Player");
    // `Contact` creates the collider with radius 0.05. The wider cloud keeps the whole bot inside
    // for the full three seconds. The cast holds because `Contact` adds a `SphereCollider`.
    static_cast<SphereCollider&>(cloud).SetRadius(2.0f);
    Step(Seconds(3.0f));
    const float ticks = (1000.0f - e.hp) / 10.0f;
    EXPECT_GE(ticks, 5.0f);
    EXPECT_LE(ticks, 6.0f);
    EXPECT_EQ(e.killerIndex, 0);
}

TEST_F(EnemyContactTest, ABotBulletMovedIntoAHostileBotIsStoppedByIt) {
    Enemy& e = Bot(Side::Blue);
    e.bot->Freeze();
    e.boxCollider->SetIsTrigger(true);
    GameObject& shot = scene().CreateGameObject("Shot");
    shot.SetTag(tags::BulletRed);
    auto& col = shot.AddComponent<SphereCollider>(0.05f);
    col.SetIsTrigger(true);
    // The second move goes from one unit before the bot to one unit past it, so neither end
    // position touches the volume. The hit depends on the path between them being tested.
    col.SetFastMover(true);
    auto& bullet = shot.AddComponent<BotBullet>();
    bullet.damage = 10.0f;
    bullet.botName = "Rex";
    bullet.active = true;
    const Vector3 start = e.transform().position() + Vector3(0.0f, kBody, -3.0f);
    shot.transform().SetPosition(start);
    // Runs a step with the bullet at its start, so the first move below begins from there.
    Step();
    // Two units a frame: it passes the one-unit volume between two steps.
    for (int i = 1; i <= 4 && bullet.active; ++i) {
        // The loop ends once the bullet is inactive; another move would carry it off the parking
        // position checked below.
        shot.transform().SetPosition(start + Vector3(0.0f, 0.0f, 2.0f * static_cast<float>(i)));
        Step();
    }
    EXPECT_FALSE(bullet.active);
    EXPECT_EQ(shot.transform().position(), BotBullet::kParkPosition);
    EXPECT_FLOAT_EQ(e.hp, 85.0f);
    EXPECT_EQ(e.lastAttacker, "Rex");
}

}  // namespace
}  // namespace hf::testing
