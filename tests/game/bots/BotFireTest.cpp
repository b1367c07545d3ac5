// The magazine and reload cycle, shotgun bots, frozen bots, and the bullet rings with their
// flight and contacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/bots/BotCombatFixture.h"
#include "game/player/Player.h"
#include "game/player/PlayerTunnel.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hf::testing {
namespace {

// Gunner builds a bot that already has its target, and Run steps the frames and notes when it
// fires. Tests that need only the bullet rings skip both and call Arena themselves.
class BotFireTest : public BotCombatFixture {
protected:
    // A red bot loaded from a stat record, attacking a blue volume 10 units ahead; every frame
    // with a new shot is recorded in seconds since the start.
    CombatBot Gunner(float magazine, float delay, float reload, bool shotgun) {
        // The arena loads a new scene and creates the pools, so it must come before the record,
        // the target and the bot.
        Arena();
        GameObject& recordObj = scene().CreateGameObject("Record");
        record = &recordObj.AddComponent<BotDatabase>();
        record->damage = 12.0f;
        record->bulletCount = magazine;
        record->shootDelay = delay;
        record->reloadTime = reload;
        record->isShotgun = shotgun;
        record->pelletCount = 6;
        record->pelletSpread = 5.0f;
        record->pelletRange = 15.0f;
        target = &Volume({0.0f, 0.0f, 10.0f}, "Blue");
        // The target list stays empty, since the target is set by hand below. It is a member
        // because the bot keeps a pointer to it.
        CombatBot b = Bot(Vec3::zero, "Red", &targets);
        b.enemy->database = record;
        // Loads the record into the bot, so the record has to be filled and attached first.
        // Multipliers of 1 keep its numbers: a damage of 12 stays 12 on the bullet.
        b.enemy->LoadEnemy(1.0f, 1.0f, 1.0f);
        b.bot->pool = redPool;
        b.bot->checkDelay = 1000.0f;  // keep the target: no re-check
        b.bot->targetEnemy = target;
        b.bot->attack = true;
        b.bot->active = true;
        return b;
    }
    // Can be called more than once in a test: the frame count runs on, so the recorded times share
    // one start.
    void Run(CombatBot& b, float seconds) {
        for (int i = 0; i < Seconds(seconds); ++i) {
            const int before = b.bot->shootCount;
            Step();
            ++frame;
            // A frame is recorded once if the count changed in it, whatever the size of the
            // change.
            if (b.bot->shootCount != before) shots.push_back(frame * kFrame);
            // Latched, because the reload may be over again by the time the test looks.
            reloadSeen = reloadSeen || b.bot->reloading;
        }
    }
    int ActiveBullets(const BotBulletPool& pool) const {
        return static_cast<int>(std::count_if(pool.bullets.begin(), pool.bullets.end(),
                                              [](const BotBullet* x) { return x->active; }));
    }

    BotDatabase* record = nullptr;
    GameObject* target = nullptr;
    std::vector<Ref<GameObject>> targets;
    std::vector<double> shots;
    int frame = 0;
    bool reloadSeen = false;
};

// If the first shot falls at 0.2 s, the next come at 0.4 and 0.6, the reload lasts until 2.6 and
// the fourth shot follows at 2.8. The fifth is then due at 3.0, inside the 3.4 s that are run.
TEST_F(BotFireTest, AMagazineOfThreeGivesThreeShotsAFifthApartThenTwoSecondsOfReload) {
    CombatBot b = Gunner(3.0f, 0.2f, 2.0f, false);
    EXPECT_FLOAT_EQ(b.bot->maxBullets, 3.0f) << "the stat record is applied at load";
    Run(b, 3.4f);
    ASSERT_GE(shots.size(), 5u);
    // Shots fall on whole frames, so a gap can run over its nominal time by a frame or two but
    // must not fall short.
    const double slack = 2.5 * kFrame;
    // These gaps lie within one magazine; the gap before shot 3 holds the reload and is checked on
    // its own.
    for (size_t i : {1u, 2u, 4u}) {
        EXPECT_GE(shots[i] - shots[i - 1], 0.2) << "shot " << i;
        EXPECT_LE(shots[i] - shots[i - 1], 0.2 + slack) << "shot " << i;
    }
    // The third shot empties the magazine: a 2 s reload, then the usual delay before the next.
    EXPECT_GE(shots[3] - shots[2], 2.2);
    EXPECT_LE(shots[3] - shots[2], 2.2 + slack + kFrame);
    // The pool's index moves on before each shot and wraps at the ring size, so after n shots it
    // stands at n modulo 10, on the last bullet fired.
    EXPECT_EQ(redPool->shoot, static_cast<int>(shots.size()) % 10);
    const BotBullet& last = *redPool->bullets[static_cast<size_t>(redPool->shoot)];
    EXPECT_FLOAT_EQ(last.damage, 12.0f);
    EXPECT_EQ(last.botName, b.bot->name);
    EXPECT_EQ(last.parent.Get(), &b.bot->gameObject());
    EXPECT_TRUE(last.redTeam);
}

// A shotgun bot's shot is a spread of pellets from its side's pool while the target is in
// range; out of range it spends its rounds and reloads without a shot.
struct ShotgunCase {
    const char* name;
    float range;
    int pelletsPerShot;
};

class Shotgun : public BotFireTest, public ::testing::WithParamInterface<ShotgunCase> {};

TEST_P(Shotgun, FiresASpreadOfPelletsOnlyAtATargetInRange) {
    const ShotgunCase& c = GetParam();
    CombatBot b = Gunner(3.0f, 0.2f, 2.0f, true);
    const int ring = static_cast<int>(redPool->bullets.size());
    // Set after Gunner, because loading the record has already put 15 here. At 9 the target, 10
    // units ahead, is out of range.
    b.bot->pelletRange = c.range;  // the target stands 10 units ahead
    b.bot->pool = redPool;
    std::vector<float> yaws;
    int pellets = 0;
    // Long enough for the first shot after its 0.2 s delay and too short for the second, so the
    // pellets counted belong to one shot.
    for (int i = 0; i < Seconds(0.25f); ++i) {
        const int before = redPool->shoot;
        Step();
        if (redPool->shoot == before) continue;
        // Counts across the wrap of the ring: from index 8 to index 4 in a ring of 10 is (4 - 8 +
        // 10) % 10 = 6 pellets.
        const int fired = (redPool->shoot - before + ring) % ring;
        pellets += fired;
        for (int k = 0; k < fired; ++k) {
            // The index before the shot names an older bullet, so the new pellets start one after
            // it. From 8 they are 9, 0, 1, 2, 3 and 4.
            const BotBullet& p = *redPool->bullets[static_cast<size_t>((before + 1 + k) % ring)];
            EXPECT_TRUE(p.pellet) << c.name;
            EXPECT_TRUE(p.redTeam) << c.name;
            EXPECT_EQ(p.botName, b.bot->name) << c.name;
            yaws.push_back(p.transform().eulerAngles().y);
        }
    }
    EXPECT_EQ(pellets, c.pelletsPerShot) << c.name << ": the first shot of the magazine";
    if (yaws.size() > 1) {
        // One muzzle yaw, fanned by up to 5 degrees either way plus the pool's own jitter.
        float low = 1e9f;
        float high = -1e9f;
        for (float yaw : yaws) {
            // Measured from the first pellet as a signed difference; raw yaws on both sides of 0
            // would look almost 360 degrees apart.
            const float d = Mathf::DeltaAngle(yaws.front(), yaw);
            low = std::min(low, d);
            high = std::max(high, d);
        }
        // Twice 5 degrees of fan plus 1.5 of jitter: at most 13 degrees from one edge to the
        // other.
        EXPECT_LE(high - low, 2.0f * (5.0f + 1.5f) + 1e-3f) << c.name;
        EXPECT_GT(high - low, 0.5f) << c.name << ": the pellets fan out";
    }
    shots.clear();
    Run(b, 3.0f);
    EXPECT_TRUE(reloadSeen) << c.name << ": the magazine still empties and reloads";
    // A bot out of range uses up its magazine without its shot count changing, so the reload is
    // seen while no shot is recorded.
    EXPECT_EQ(shots.empty(), c.pelletsPerShot == 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Shotgun,
                         ::testing::Values(ShotgunCase{"a target in range", 15.0f, 6},
                                           ShotgunCase{"a target out of range", 9.0f, 0}));

TEST_F(BotFireTest, AFrozenBotNeitherFiresNorTurnsNorLooks) {
    CombatBot b = Gunner(3.0f, 0.2f, 2.0f, false);
    b.bot->Freeze();
    const Quaternion before = b.bot->transform().localRotation();
    Run(b, 2.0f);
    // Called directly as well, because a frozen bot must refuse to move or look even when
    // something other than its own update asks it to.
    b.bot->Move();
    b.bot->CheckAttacked(*target);
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(ActiveBullets(*redPool), 0);
    EXPECT_EQ(b.bot->transform().localRotation(), before);
    EXPECT_FALSE(b.bot->moving);
    EXPECT_TRUE(b.bot->freeze);
}

TEST_F(BotFireTest, ABotWithoutAPoolSaysSoAndFiresNothing) {
    CombatBot b = Gunner(3.0f, 0.2f, 2.0f, false);
    // Taken away after Gunner, which assigns the pool while it builds the bot.
    b.bot->pool = nullptr;
    LogCapture log;
    Run(b, 0.5f);
    EXPECT_TRUE(log.Contains("Pool not defined", LogLevel::Error));
    EXPECT_EQ(ActiveBullets(*redPool), 0);
}

// Whether the first bullet is still in flight when its turn comes round again, and how many busy
// messages that should log.
struct RingCase {
    bool stillFlying;
    int busyLines;
};

class Ring : public BotFireTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(Ring, TheEleventhShotOfARingOfTenReusesTheFirstShotsBullet) {
    Arena(10);
    GameObject& shooter = scene().CreateGameObject("Shooter");
    LogCapture log;
    redPool->ShootBullet("A", 5, &shooter, {1.0f, 1.0f, 1.0f}, 0.0f, 0.0f, 180.0f, false);
    const int first = redPool->shoot;
    EXPECT_EQ(first, 1) << "the first shot of a match uses index 1";
    // Nine more shots use indices 2 to 9 and then 0, so the next one comes back to 1. No frame is
    // stepped, so nothing can stop a bullet in between.
    for (int i = 0; i < 9; ++i) redPool->ShootBullet("A", 5, &shooter, {0.0f, 1.0f, 0.0f}, 0.0f, 0.0f, 180.0f, false);
    if (!GetParam().stillFlying) redPool->bullets[static_cast<size_t>(first)]->StopBullet();
    EXPECT_EQ(log.Count("Bullet was busy"), 0);
    // Name, damage and muzzle all differ from the first shot, so anything left over from the old
    // flight would be noticed. A busy bullet is logged and then reused anyway.
    redPool->ShootBullet("B", 7, &shooter, {50.0f, 1.0f, 50.0f}, 0.0f, 0.0f, 180.0f, false);
    EXPECT_EQ(redPool->shoot, first);
    EXPECT_EQ(log.Count("Bullet was busy"), GetParam().busyLines);
    const BotBullet& reused = *redPool->bullets[static_cast<size_t>(first)];
    EXPECT_TRUE(reused.active);
    EXPECT_EQ(reused.botName, "B");
    EXPECT_EQ(reused.transform().position(), Vector3(50.0f, 1.0f, 50.0f)) << "it restarts from the new muzzle";
}

INSTANTIATE_TEST_SUITE_P(Cases, Ring, ::testing::Values(RingCase{true, 1}, RingCase{false, 0}));

// Euler angles come back from 0 to 360, so a pitch of -2 reads as 358; this folds it back so that
// low and high can be compared.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

TEST_F(BotFireTest, ABulletsPitchStaysWithinTheSpreadAndOneDegreeLowerAndItsYawWithinJitter) {
    Arena(10);
    GameObject& shooter = scene().CreateGameObject("Shooter");
    float low = 1e9f;
    float high = -1e9f;
    for (int i = 0; i < 600; ++i) {
        // A bullet flies half a turn away from the yaw it is given: 210 here comes out as 30, and
        // the 180 in other tests sends it along +Z.
        redPool->ShootBullet("A", 5, &shooter, Vec3::zero, 4.0f, 0.0f, 30.0f + 180.0f, false);
        // Read straight after the shot, before any frame moves the bullet. The object list and the
        // bullet list share their indices.
        const Vector3 e = redPool->bulletObjs[static_cast<size_t>(redPool->shoot)]->transform().eulerAngles();
        low = std::min(low, Signed(e.x));
        high = std::max(high, Signed(e.x));
        EXPECT_LE(std::abs(Mathf::DeltaAngle(30.0f, e.y)), 1.5f + 1e-3f);
    }
    // With a spread of 4 the pitch runs from -4 to 5, since a downward pitch is positive and gets
    // one degree more.
    EXPECT_GE(low, -4.0f - 1e-3f);
    EXPECT_LE(high, 5.0f + 1e-3f);
    EXPECT_LT(low, -3.5f) << "the whole range is used";
    EXPECT_GT(high, 4.5f);
}

TEST_F(BotFireTest, AFreeForAllShotRetagsItsBulletGreyForGood) {
    // In a ring of two the shots use indices 1, 0 and 1, so the third shot reuses the bullet that
    // the free-for-all shot turned grey.
    Arena(2);
    GameObject& shooter = scene().CreateGameObject("Shooter");
    redPool->ShootBullet("A", 5, &shooter, Vec3::zero, 0.0f, 0.0f, 0.0f, true);
    BotBullet& b = *redPool->bullets[1];
    EXPECT_TRUE(b.greyTeam);
    EXPECT_FALSE(b.redTeam);
    EXPECT_TRUE(b.gameObject().CompareTag("BulletGrey"));
    redPool->ShootBullet("A", 5, &shooter, Vec3::zero, 0.0f, 0.0f, 0.0f, false);
    redPool->ShootBullet("A", 5, &shooter, Vec3::zero, 0.0f, 0.0f, 0.0f, false);
    EXPECT_TRUE(b.redTeam);
    // The team flags follow the latest shot, but the tag does not go back. Code that sorts bullets
    // by tag still sees this one as grey.
    EXPECT_TRUE(b.gameObject().CompareTag("BulletGrey"));
}

// A bullet fired along +Z from z = 0 at something 10 units ahead.
struct ContactCase {
    const char* name;
    bool red;      // from the red pool (else blue)
    bool grey;     // a free-for-all shot
    const char* target;  // "Player", "PlayerNoTunnel" or "Wall"
    bool stopped;
    float playerHp;
};

// The bullet goes through real physics steps, so each case covers the flight, the trigger contact
// and the bullet's own decision to stop or fly on.
class Contact : public BotFireTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(Contact, ABulletMeetsWhatStandsInItsWay) {
    const ContactCase& c = GetParam();
    Arena(4);
    GameObject& shooter = scene().CreateGameObject("Shooter");
    Player* player = nullptr;
    const std::string target = c.target;
    if (target == "Wall") {
        Wall({0.0f, 0.0f, 10.0f});
    } else {
        GameObject& root = scene().CreateGameObject("Player");
        root.transform().SetPosition({0.0f, 0.0f, 10.0f});
        player = &root.AddComponent<Player>();
        player->max_hp = 100.0f;
        GameObject& volume = scene().CreateGameObject("HitVolume", &root.transform());
        volume.SetTag("Player");
        volume.AddComponent<CapsuleCollider>(0.45f, 1.8f, 1, Vector3(0.0f, 0.9f, 0.0f)).SetIsTrigger(true);
        // The tunnel leads from the hit volume to the player script on the root. The case without
        // it keeps the Player tag, so a red bullet finds a player it cannot reach.
        if (target == "Player") volume.AddComponent<PlayerTunnel>().player_script = player;
    }
    // The player's health is filled from max_hp in this frame; firing sooner would hit a player
    // who has not started yet.
    Step();
    if (player) {
        ASSERT_FLOAT_EQ(player->hp, 100.0f);
    }
    LogCapture log;
    BotBulletPool& pool = c.red ? *redPool : *bluePool;
    pool.ShootBullet("Shooter", 15, &shooter, {0.0f, 1.0f, 0.0f}, 0.0f, 0.0f, 180.0f, c.grey);
    BotBullet& bullet = *pool.bullets[1];
    // 36 units in 0.3 s is 120 units a second, so the target 10 units away is reached after about
    // 0.08 s.
    Step(Seconds(0.3f));  // 36 units of flight
    EXPECT_EQ(!bullet.active, c.stopped) << c.name;
    if (c.stopped) {
        EXPECT_EQ(bullet.transform().position(), BotBullet::kParkPosition) << c.name;
    } else {
        // Twice the distance of the target, so the bullet has clearly passed through it.
        EXPECT_GT(bullet.transform().position().z, 20.0f) << c.name << ": it flew on";
    }
    if (player) {
        EXPECT_FLOAT_EQ(player->hp, c.playerHp) << c.name;
        if (c.playerHp < 100.0f) {
            EXPECT_EQ(player->hittedBy, "Shooter");
            EXPECT_EQ(player->killer.Get(), &shooter);
        }
    }
    // A blue bullet pays no heed to the player, so the missing tunnel is reported for red ones
    // alone.
    EXPECT_EQ(log.Contains("player tunnel not worked!", LogLevel::Error), target == "PlayerNoTunnel" && c.red) << c.name;
}

// Players are hit for the full 15, so 100 becomes 85. The health given for the wall case is not
// read, as no player is built there.
INSTANTIATE_TEST_SUITE_P(
    Cases, Contact,
    ::testing::Values(ContactCase{"a red bullet hurts the player", true, false, "Player", true, 85.0f},
                      ContactCase{"a free-for-all bullet hurts the player", true, true, "Player", true, 85.0f},
                      ContactCase{"a blue bullet passes through the player", false, false, "Player", false, 100.0f},
                      ContactCase{"a volume without its tunnel is an error", true, false, "PlayerNoTunnel", false, 100.0f},
                      ContactCase{"a wall stops a bullet", false, false, "Wall", true, 0.0f}));

TEST_F(BotFireTest, ARedBulletCreditsItsShooterOnTheBlueBotItHurts) {
    Arena(4);
    // Declared before the bot, which keeps a pointer to the list.
    std::vector<Ref<GameObject>> none;
    CombatBot victim = Bot({0.0f, 0.0f, 10.0f}, "Blue", &none);
    // The victim must not act during the test. It is also never loaded from a record, so its life
    // and health are set by hand.
    victim.bot->active = false;
    victim.enemy->alive = true;
    victim.enemy->hp = 100.0f;
    GameObject& shooter = scene().CreateGameObject("Shooter");
    Step();
    redPool->ShootBullet("Ana", 10, &shooter, {0.0f, 1.0f, 0.0f}, 0.0f, 0.0f, 180.0f, false);
    Step(Seconds(0.3f));
    EXPECT_EQ(victim.enemy->lastAttacker, "Ana");
    // 10 times 1.5 is 15 points off the full 100.
    EXPECT_FLOAT_EQ(victim.enemy->hp, 85.0f) << "bot bullets deal 1.5 times their damage to bots";
    EXPECT_FALSE(redPool->bullets[1]->active) << "the victim's intake stops it";
}

TEST_F(BotFireTest, AParkedBulletTakesNoPartInPhysicsAndAFiredOneStillHits) {
    Arena(4);
    std::vector<Ref<GameObject>> none;
    CombatBot victim = Bot({0.0f, 0.0f, 10.0f}, "Blue", &none);
    victim.bot->active = false;
    victim.enemy->alive = true;
    victim.enemy->hp = 100.0f;
    GameObject& shooter = scene().CreateGameObject("Shooter");
    Step();
    // Taken while the bullets are parked, to show below that firing and parking neither add nor
    // remove a collider.
    const int registered = PhysicsWorld::Of(scene()).colliderCount();
    for (const BotBullet* b : redPool->bullets) EXPECT_TRUE(b->GetComponent<Collider>()->parked());
    redPool->ShootBullet("Ana", 10, &shooter, {0.0f, 1.0f, 0.0f}, 0.0f, 0.0f, 180.0f, false);
    Collider& fired = *redPool->bullets[1]->GetComponent<Collider>();
    // The shot itself unparks the collider, before any frame is stepped; otherwise the bullet
    // could fly its first frames without meeting anything.
    EXPECT_FALSE(fired.parked());
    Step(Seconds(0.3f));
    EXPECT_FLOAT_EQ(victim.enemy->hp, 85.0f);
    EXPECT_TRUE(fired.parked()) << "stopped by the hit, it waits out of the world again";
    // Parked bullets stay registered (their place in the callback order) but no query meets them.
    EXPECT_EQ(PhysicsWorld::Of(scene()).colliderCount(), registered);
    // Asks for every layer and for triggers too, at the very spot where the parked bullets lie, so
    // nothing but the parking can keep them out of the answer.
    EXPECT_FALSE(Physics::CheckSphere(BotBullet::kParkPosition, 1.0f, LayerMask::Everything, QueryTriggerInteraction::Collide));
}

TEST_F(BotFireTest, AFreeForAllBulletLeavingItsShootersBodyNeitherHurtsNorCreditsIt) {
    Arena(4);
    std::vector<Ref<GameObject>> none;
    CombatBot self = Bot(Vec3::zero, "Red", &none);
    // Bot sets the side from its tag, so the red flag has to be cleared by hand to make this a
    // free-for-all bot.
    self.enemy->red_team = false;
    self.enemy->grey = true;
    self.enemy->alive = true;
    self.enemy->hp = 100.0f;
    Step();
    // Fired from inside its own hit volume, out through its back.
    redPool->ShootBullet("Self", 10, &self.bot->gameObject(), {0.0f, 1.0f, 0.0f}, 0.0f, 0.0f, 0.0f, true);
    // At 120 units a second this is 24 units of flight, well clear of the body.
    Step(Seconds(0.2f));
    EXPECT_TRUE(self.enemy->lastAttacker.empty());
    EXPECT_FLOAT_EQ(self.enemy->hp, 100.0f);
    EXPECT_TRUE(redPool->bullets[1]->active) << "it flies on";
}

}  // namespace
}  // namespace hf::testing

namespace hf::testing {
namespace {

// A tracer reads as a thin streak of light, not a flat bar: far longer than it is thick, and
// thinner than the bullet it trails.
TEST_F(BotFireTest, ATracerIsAThinStreakBehindItsBullet) {
    Arena(4);
    for (const BotBulletPool* pool : {redPool, bluePool}) {
        // One bullet stands for its whole ring. The size comes from the mesh bounds, so any scale
        // on the object is not counted.
        const MeshRenderer* tracer = pool->bullets[0]->tracer;
        ASSERT_NE(tracer, nullptr);
        const Vector3 size = tracer->mesh->bounds().size();
        EXPECT_LE(std::max(size.x, size.y), 0.03f);
        // At the greatest allowed thickness of 0.03 the streak has to be at least 0.9 long.
        EXPECT_GE(size.z, 30.0f * std::max(size.x, size.y));
    }
}

}  // namespace
}  // namespace hf::testing
