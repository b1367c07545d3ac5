// The touch trigger: acquiring a bot under the crosshair, keeping the fire through grass and
// bullets, letting go for walls, allies and dead bots, and the aim-assist pull.
#include "game/player/AutoShoot.h"

#include <gtest/gtest.h>

#include <string>

#include "game/bots/Assistor.h"
#include "game/bots/Enemy.h"
#include "game/player/Player.h"
#include "game/player/PlayerCharacterController.h"
#include "game/progression/PrefKeys.h"
#include "game/weapons/PlayerWeaponsManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// SetUp names this layer; the bullet layer below is used by number, once to take its bit out of
// hitMask and once to put a panel on it.
constexpr int kAssistorLayer = 8;
constexpr int kBulletLayer = 9;

// A bot for the crosshair: a body with its hit volume and Enemy, optionally an assist capsule
// around it (larger than the body) with its centre point.
struct TestBot {
    // The scene owns all three; assistor stays null when Bot() is called without an assist
    // capsule.
    GameObject* body = nullptr;
    Enemy* enemy = nullptr;
    Assistor* assistor = nullptr;
};

// Tests build their scene by hand. Shooter() has to come first, because it loads the empty scene
// that Bot() and Panel() then add to through scene(). Objects can be added or changed between
// steps, so a test can first acquire a target and then put something in front of it.
class AutoShootTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The crosshair ray and the trigger volumes need physics, so the service is there before
        // Shooter() loads a scene.
        engine().AddService<PhysicsService>();
        PlayerPrefs::UseMemoryStore();
        LayerMask::SetLayerName(kAssistorLayer, "Assistor");
        // A static flag shared by all tests in the program. The trigger is released while it is
        // false, so it must be true before the first step; TearDown puts it back.
        Player::alive = true;
    }
    void TearDown() override {
        Player::alive = false;
        PlayerPrefs::Close();
        EngineFixture::TearDown();
    }

    // The aiming object at (0, 1, 0) looking along +Z, switched on with the scene's values.
    AutoShoot& Shooter() {
        Scene& s = LoadEmpty();
        GameObject& eye = s.CreateGameObject("Eye");
        eye.transform().SetPosition({0.0f, 1.0f, 0.0f});
        shooter = &eye.AddComponent<AutoShoot>();
        // With demo_mode on, the switches set here survive the start. With it off, the stored
        // values replace them, which the tests of stored switches use by clearing it before the
        // first step.
        shooter->demo_mode = true;
        shooter->enabled = true;
        // All layers but bit 9, so an object on the bullet layer cannot come between the eye and a
        // bot.
        shooter->hitMask = LayerMask::Everything & ~LayerMask::Bit(kBulletLayer);
        // The Assist cases sit on both sides of this value, at depths 3.0 and 5.6, so a change
        // here has to move them too.
        shooter->distanceLimit = 5.0f;
        GameObject& mover = s.CreateGameObject("Mover");
        move = &mover.AddComponent<PlayerCharacterController>();
        move->SetEnabled(false);  // only its assist offsets are under test
        // A child of the eye, so it follows the eye's position and direction.
        move->assist_head = &s.CreateGameObject("AssistHead", &eye.transform());
        shooter->controller = move;
        return *shooter;
    }

    // A bot whose body stands at `at` (centre height 1). `body` false leaves only the capsule.
    TestBot Bot(const Vector3& at, bool withBody = true, bool withAssistor = true, bool alive = true) {
        Scene& s = scene();
        TestBot b;
        b.body = &s.CreateGameObject("Bot");
        b.body->transform().SetPosition(at);
        b.body->SetTag("Red");
        // The box is 0.8 deep, so for a bot at z = 10 its front is at 9.6. The capsule of radius
        // 0.9 starts at 9.1, so with both present the ray meets the capsule first.
        if (withBody) b.body->AddComponent<BoxCollider>(Vector3(0.8f, 1.9f, 0.8f)).SetIsTrigger(true);
        b.enemy = &b.body->AddComponent<Enemy>();
        b.enemy->alive = alive;
        if (withAssistor) {
            GameObject& capsule = s.CreateGameObject("Assistor", &b.body->transform());
            // The capsule has its own tag and layer, not "Red", so a hit on it is a different case
            // from a hit on the body.
            capsule.SetTag("Assistor");
            capsule.SetLayer(kAssistorLayer);
            auto& col = capsule.AddComponent<CapsuleCollider>(0.9f, 2.4f);
            col.SetIsTrigger(true);
            b.assistor = &capsule.AddComponent<Assistor>();
            b.assistor->col = &col;
            b.assistor->enemy = b.enemy;
            b.assistor->enemyObj = b.body;
            b.assistor->center = &s.CreateGameObject("AssistCenter", &b.body->transform()).transform();
            // Enabled last, when the collider, the bot and the centre are all linked.
            b.assistor->Enable();
        }
        return b;
    }

    // A thin panel across the crosshair at depth z, tagged `tag` ("Wall" is solid).
    GameObject& Panel(float z, const std::string& tag, int layer = 0) {
        // The tag doubles as the object's name. The panel is 0.2 thick, so at z = 5 its front is
        // at 4.9, well before a bot at 10.
        GameObject& o = scene().CreateGameObject(tag);
        o.transform().SetPosition({0.0f, 1.0f, z});
        o.SetTag(tag);
        o.SetLayer(layer);
        auto& box = o.AddComponent<BoxCollider>(Vector3(2.0f, 2.0f, 0.2f));
        // Every tag but "Wall" makes a trigger volume, so the ray has to report triggers for the
        // grass, bullet and ally cases to mean anything.
        box.SetIsTrigger(tag != "Wall");
        return o;
    }

    // Both point into the loaded scene and are null until Shooter() has run.
    AutoShoot* shooter = nullptr;
    PlayerCharacterController* move = nullptr;
};

// --- acquisition -------------------------------------------------------------------------

struct AcquireCase {
    // Printed with a failed check, to tell which row it was.
    const char* name;
    bool body;        // the bot's tagged hit volume
    bool assistor;    // its assist capsule
    bool alive;
    const char* between;  // tag of a panel at z = 5, or ""
    bool fires;
};

class Acquire : public AutoShootTest, public ::testing::WithParamInterface<AcquireCase> {};

// The panel is in place before the first step, so the bot is never seen without it. That separates
// this test from KeepFiring, where the same kinds of panel arrive after the bot was acquired.
TEST_P(Acquire, FiringStartsOnlyWithADirectRayToALiveRedBotOrItsAssistor) {
    const AcquireCase& c = GetParam();
    Shooter();
    Bot({0.0f, 1.0f, 10.0f}, c.body, c.assistor, c.alive);
    if (*c.between) Panel(5.0f, c.between);
    Step(2);
    EXPECT_EQ(shooter->shooting, c.fires) << c.name;
    if (c.fires) {
        // The target is the bot's root even when the ray met the capsule, a child object, so both
        // kinds of hit must lead to the same object.
        EXPECT_EQ(shooter->enemyObj(), scene().Find("Bot")) << c.name;
    }
}

// Grass and a red bullet stop the fire from starting here, yet both keep it going in the
// KeepFiring cases. The dead bot has both volumes, so neither of them may count once alive is
// false.
INSTANTIATE_TEST_SUITE_P(
    Cases, Acquire,
    ::testing::Values(AcquireCase{"the hit volume alone", true, false, true, "", true},
                      AcquireCase{"the assist capsule alone", false, true, true, "", true},
                      AcquireCase{"both", true, true, true, "", true},
                      AcquireCase{"a dead bot", true, true, false, "", false},
                      AcquireCase{"grass in front", true, true, true, "Grass", false},
                      AcquireCase{"a red bullet in front", true, true, true, "BulletRed", false},
                      AcquireCase{"an ally in front", true, true, true, "Blue", false},
                      AcquireCase{"a wall in front", true, true, true, "Wall", false}));

// The first half guards the second: with no bot the trigger stays down, so the later fire comes
// from the bot seen through the panel.
TEST_F(AutoShootTest, NothingOnTheRayFiresNothingAndTheOwnBulletLayerIsNotSeen) {
    Shooter();
    Step(2);
    EXPECT_FALSE(shooter->shooting);
    Bot({0.0f, 1.0f, 10.0f});
    // Its tag is not one that keeps the fire going, and no fire has started yet, so the layer
    // alone lets the ray through.
    Panel(5.0f, "Bullet", kBulletLayer);  // the player's own bullet, outside hitMask
    Step(2);
    EXPECT_TRUE(shooter->shooting) << "the ray passes the player's own bullets";
}

// --- keeping the fire --------------------------------------------------------------------

struct KeepCase {
    const char* between;
    bool keepsFiring;
};

class KeepFiring : public AutoShootTest, public ::testing::WithParamInterface<KeepCase> {};

// The order matters: the bot is acquired on a clear ray, the ASSERT confirms it, and then the
// panel is put in between. The bot stays alive and in place, so what changes the outcome is the
// panel's tag.
TEST_P(KeepFiring, OnceAcquiredOnlyBulletsAndGrassInFrontKeepTheFireGoing) {
    const KeepCase& c = GetParam();
    Shooter();
    Bot({0.0f, 1.0f, 10.0f});
    Step(2);
    ASSERT_TRUE(shooter->shooting);
    Panel(5.0f, c.between);
    Step(2);
    EXPECT_EQ(shooter->shooting, c.keepsFiring) << c.between;
}

// "BulletGrey" ends the fire although its tag begins like the two that keep it, so the tags are
// told apart in full and not by their beginning.
INSTANTIATE_TEST_SUITE_P(Cases, KeepFiring,
                         ::testing::Values(KeepCase{"Grass", true}, KeepCase{"BulletRed", true},
                                           KeepCase{"BulletBlue", true}, KeepCase{"Blue", false},
                                           KeepCase{"Wall", false}, KeepCase{"BulletGrey", false},
                                           KeepCase{"Player", false}));

// The bot has a body and no capsule, so nothing leaves the ray when it dies. A single step must be
// enough to release the trigger, and three more show that the body still on the ray does not raise
// it again.
TEST_F(AutoShootTest, ATargetThatDiesUnderTheCrosshairStopsTheFireOnTheNextCheck) {
    Shooter();
    TestBot bot = Bot({0.0f, 1.0f, 10.0f}, true, false);
    Step(2);
    ASSERT_TRUE(shooter->shooting);
    bot.enemy->alive = false;  // its hit volume is still in the way
    Step();
    EXPECT_FALSE(shooter->shooting);
    Step(3);
    EXPECT_FALSE(shooter->shooting) << "a dead bot is not acquired again";
}

// The front bot is just a capsule at 8, so once that is disabled nothing of it is left on the ray,
// and the next hit is the body of the bot at 14, whose front is at 13.6.
TEST_F(AutoShootTest, ADeadBotsSwitchedOffAssistorLetsTheRayReachWhatIsBehind) {
    Shooter();
    TestBot front = Bot({0.0f, 1.0f, 8.0f}, false, true);
    TestBot back = Bot({0.0f, 1.0f, 14.0f}, true, false);
    Step(2);
    ASSERT_TRUE(shooter->shooting);
    ASSERT_EQ(shooter->enemy(), front.enemy);
    front.enemy->alive = false;
    front.assistor->Disable();
    // Two steps, with the check on the end state alone, so the test allows the trigger to drop for
    // a frame between the two targets.
    Step(2);
    EXPECT_TRUE(shooter->shooting) << "the bot behind is the next target";
    EXPECT_EQ(shooter->enemy(), back.enemy);
    back.enemy->alive = false;
    Step();
    EXPECT_FALSE(shooter->shooting);
}

// The capsule starts at 7.1 and the wall at 11.9, so the wall is hidden while the bot lives. With
// the capsule off, the wall is the first hit and one step ends the fire.
TEST_F(AutoShootTest, AWallBehindADeadBotsCapsuleEndsTheFire) {
    Shooter();
    TestBot bot = Bot({0.0f, 1.0f, 8.0f}, false, true);
    Panel(12.0f, "Wall");
    Step(2);
    ASSERT_TRUE(shooter->shooting);
    bot.enemy->alive = false;
    bot.assistor->Disable();
    Step();
    EXPECT_FALSE(shooter->shooting);
}

// The bot stays alive under the crosshair throughout, so Player::alive is what decides. The
// trigger stays down for as long as it is false and comes back one step after it turns true.
TEST_F(AutoShootTest, TheFireStopsWhileThePlayerIsDeadAndDoesNotStartAgain) {
    Shooter();
    Bot({0.0f, 1.0f, 10.0f});
    Step(2);
    ASSERT_TRUE(shooter->shooting);
    Player::alive = false;
    Step();
    EXPECT_FALSE(shooter->shooting);
    Step(2);
    EXPECT_FALSE(shooter->shooting);
    Player::alive = true;
    Step();
    EXPECT_TRUE(shooter->shooting);
}

TEST_F(AutoShootTest, AnInactiveShooterAndAnOnlyAssistShooterNeverRaiseTheTrigger) {
    Shooter();
    Step();  // started: active
    // Called after the first step because starting makes the shooter active; an earlier call would
    // be undone.
    shooter->Deactivate();
    Bot({0.0f, 1.0f, 10.0f});
    Step(2);
    EXPECT_FALSE(shooter->shooting);
    shooter->Activate();
    // With onlyAssist set, an active shooter with a living bot on its ray still leaves the trigger
    // down; clearing it brings the fire within one step.
    shooter->onlyAssist = true;
    Step(2);
    EXPECT_FALSE(shooter->shooting);
    shooter->onlyAssist = false;
    Step();
    EXPECT_TRUE(shooter->shooting);
    // Checked without a step: deactivating drops the trigger at once.
    shooter->Deactivate();
    EXPECT_FALSE(shooter->shooting);
}

// --- aim assist --------------------------------------------------------------------------

struct AssistCase {
    const char* name;
    // At 5.6 the ray meets the capsule at about 4.85, since its centre is 0.5 to the side (5.6
    // minus the root of 0.81 - 0.25). That is inside the limit of 5, yet the pull is expected, so
    // the distance that counts is not the one to the hit point.
    float depth;      // the bot's distance along the crosshair
    bool pulled;
};

class Assist : public AutoShootTest, public ::testing::WithParamInterface<AssistCase> {};

// The bot stands 0.5 to the right, which a capsule of radius 0.9 still covers, so the ray hits it
// off centre and there is something to pull toward.
TEST_P(Assist, ABotBeyondTheDistanceLimitPullsTheViewTowardItsCentre) {
    const AssistCase& c = GetParam();
    Shooter();
    shooter->onlyAssist = true;
    shooter->enableAssist = true;
    TestBot bot = Bot({0.5f, 1.0f, c.depth}, false, true);
    // The centre drops to y = 0.7 while the eye is at 1, which gives the pull a vertical part:
    // about 3 degrees at 5.6 and 0.86 at 20, both above the 0.5 checked below.
    bot.assistor->center->SetLocalPosition({0.0f, -0.3f, 0.0f});
    Step(2);
    // atan2(0.5, 5.6) is about 5.1 degrees and atan2(0.5, 20) about 1.4, so the pull must follow
    // the distance and cannot be a fixed amount.
    const float expectedYaw = Mathf::Rad2Deg * std::atan2(0.5f, c.depth);
    if (c.pulled) {
        EXPECT_NEAR(move->y_rot(), expectedYaw, 0.2f) << c.name;
        // The size is checked and not the sign, so the test does not tie down which way x_rot
        // counts.
        EXPECT_GT(std::fabs(move->x_rot()), 0.5f) << c.name << ": the centre is below the crosshair";
    } else {
        EXPECT_FLOAT_EQ(move->y_rot(), 0.0f) << c.name;
        EXPECT_FLOAT_EQ(move->x_rot(), 0.0f) << c.name;
    }
    // The assistor is found in every case, also inside the limit, so the limit holds back the pull
    // and not the detection.
    EXPECT_EQ(shooter->assistor(), bot.assistor) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Assist,
                         ::testing::Values(AssistCase{"inside the limit", 3.0f, false},
                                           AssistCase{"just beyond it", 5.6f, true},
                                           AssistCase{"far away", 20.0f, true}));

// Three states of the ray in turn: the capsule gives offsets, nothing leaves them as they were,
// and a wall sets both to zero.
TEST_F(AutoShootTest, AnotherObjectOnTheRayClearsThePullAndAnEmptyRayKeepsIt) {
    Shooter();
    shooter->enableAssist = true;
    TestBot bot = Bot({0.5f, 1.0f, 10.0f}, false, true);
    Step(2);
    const float pulled = move->y_rot();
    // At depth 10 the yaw is about 2.9 degrees. Without a real pull here, the checks for a kept
    // and a cleared offset would pass for nothing.
    ASSERT_GT(pulled, 1.0f);
    scene().Destroy(*bot.body);
    Step(2);
    EXPECT_FLOAT_EQ(move->y_rot(), pulled) << "nothing on the ray keeps the last offsets";
    Panel(6.0f, "Wall");
    Step(2);
    EXPECT_FLOAT_EQ(move->y_rot(), 0.0f);
    EXPECT_FLOAT_EQ(move->x_rot(), 0.0f);
}

// The field is set directly. Disable(), as the dead-bot tests use it, would let the ray pass the
// capsule, and the test would then show an empty ray instead of a refused pull.
TEST_F(AutoShootTest, ADisabledAssistorGivesNoNewPull) {
    Shooter();
    shooter->enableAssist = true;
    TestBot bot = Bot({0.5f, 1.0f, 10.0f}, false, true);
    bot.assistor->enabled = false;  // the switch off, its capsule still in the way
    Step(2);
    EXPECT_FLOAT_EQ(move->y_rot(), 0.0f);
}

// --- stored switches ---------------------------------------------------------------------

struct StoredCase {
    int autoShoot;
    int aimAssist;
    bool enabled;
    bool assist;
};

class Stored : public AutoShootTest, public ::testing::WithParamInterface<StoredCase> {};

// Both prefs are stored before the first step, in which the shooter starts and reads them.
TEST_P(Stored, TheSwitchesAreOnOnlyForAStoredOne) {
    const StoredCase& c = GetParam();
    PlayerPrefs::SetInt(prefs::auto_shoot, c.autoShoot);
    PlayerPrefs::SetInt(prefs::aim_assist, c.aimAssist);
    Shooter();
    shooter->demo_mode = false;
    // Both switches begin at the opposite of the expected value, so a start that read nothing
    // would fail in every row.
    shooter->enabled = !c.enabled;
    shooter->enableAssist = !c.assist;
    Step();
    EXPECT_EQ(shooter->enabled, c.enabled);
    EXPECT_EQ(shooter->enableAssist, c.assist);
}

// The last row shows that exactly 1 means on: 2 and -1 are not zero and still count as off.
INSTANTIATE_TEST_SUITE_P(Cases, Stored,
                         ::testing::Values(StoredCase{1, 1, true, true}, StoredCase{0, 1, false, true},
                                           StoredCase{1, 0, true, false}, StoredCase{2, -1, false, false}));

TEST_F(AutoShootTest, DemoModeKeepsTheScenesSwitchesAndAnotherSaveNameIsRead) {
    PlayerPrefs::SetInt(prefs::auto_shoot, 0);
    PlayerPrefs::SetInt("touch_fire", 1);
    Shooter();  // demo_mode, enabled in the scene
    Step();
    EXPECT_TRUE(shooter->enabled);
    shooter->demo_mode = false;
    shooter->save_name = "touch_fire";
    // Called directly, as the start has already happened in demo mode. It reads the key in
    // save_name, where 1 is stored, and going back to the first name then turns the switch off
    // again.
    shooter->Load();
    EXPECT_TRUE(shooter->enabled);
    shooter->save_name = "auto_shoot";
    shooter->Load();
    EXPECT_FALSE(shooter->enabled);
}

// Here the ray at x = 0 passes the body, whose edge is at 0.1, and would meet the capsule. The
// assistor stays null all the same, so with auto shoot off the target is not even looked up.
TEST_F(AutoShootTest, WithAutoShootOffNeitherFireNorAssistRunsEvenWithAssistStoredOn) {
    PlayerPrefs::SetInt(prefs::auto_shoot, 0);
    PlayerPrefs::SetInt(prefs::aim_assist, 1);
    Shooter();
    shooter->demo_mode = false;
    Bot({0.5f, 1.0f, 10.0f});
    Step(3);
    ASSERT_TRUE(shooter->enableAssist);
    EXPECT_FALSE(shooter->shooting);
    EXPECT_FLOAT_EQ(move->y_rot(), 0.0f);
    EXPECT_EQ(shooter->assistor(), nullptr);
    // The next steps must not clear what the button raised. While auto shoot is on, the same dead
    // player would release the trigger.
    shooter->ManualShoot();
    Step(2);
    EXPECT_TRUE(shooter->shooting) << "the fire button owns the trigger";
    Player::alive = false;
    Step();
    EXPECT_TRUE(shooter->shooting) << "a switched-off shooter leaves the flag alone";
}

// --- the fire button and the other callers -----------------------------------------------

struct ButtonCase {
    bool enabled;
    bool active;
    bool pressRaises;
    bool releaseClears;
};

class FireButton : public AutoShootTest, public ::testing::WithParamInterface<ButtonCase> {};

// Press and release follow different rules: a press needs auto shoot off and the shooter active, a
// release needs just auto shoot off.
TEST_P(FireButton, DrivesTheTriggerOnlyWhileAutoShootIsOff) {
    const ButtonCase& c = GetParam();
    Shooter();
    shooter->enabled = c.enabled;
    shooter->active = c.active;
    shooter->ManualShoot();
    EXPECT_EQ(shooter->shooting, c.pressRaises);
    // Set by hand so that the release is tested in the rows where the press was refused too.
    shooter->shooting = true;
    shooter->StopManualShoot();
    EXPECT_EQ(shooter->shooting, !c.releaseClears);
}

// In the second row an inactive shooter ignores the press but still accepts the release, so a
// trigger raised before Deactivate() could be let go.
INSTANTIATE_TEST_SUITE_P(Cases, FireButton,
                         ::testing::Values(ButtonCase{false, true, true, true}, ButtonCase{false, false, false, true},
                                           ButtonCase{true, true, false, false}, ButtonCase{true, false, false, false}));

TEST_F(AutoShootTest, AimingFollowsTheTriggerOnlyWhenBothAimSwitchesAreOn) {
    Shooter();
    auto& manager = scene().CreateGameObject("Weapons").AddComponent<PlayerWeaponsManager>();
    // Switched off so that no update of its own changes aiming between the calls.
    manager.SetEnabled(false);
    shooter->manager = &manager;
    // All four pairs are tried. aiming is set to the opposite value before each call, so both a
    // missing and an unwanted change would show.
    for (bool enableAim : {false, true}) {
        for (bool autoAim : {false, true}) {
            manager.enableAim = enableAim;
            shooter->enableAutoAim = autoAim;
            manager.aiming = false;
            shooter->StartShooting();
            EXPECT_TRUE(shooter->shooting);
            EXPECT_EQ(manager.aiming, enableAim && autoAim) << enableAim << autoAim;
            manager.aiming = true;
            shooter->PlayerDead();
            EXPECT_FALSE(shooter->shooting);
            EXPECT_EQ(manager.aiming, !(enableAim && autoAim)) << enableAim << autoAim;
        }
    }
    manager.aiming = true;
    shooter->WeaponChanging();
    EXPECT_FALSE(manager.aiming) << "a weapon switch always lowers the sights";
    // Raised first so that SetState(true) has something to clear: it hands both automatic fire and
    // aiming to the manager and ends the shooter's own aiming.
    shooter->enableAutoAim = true;
    shooter->SetState(true);
    EXPECT_TRUE(manager.enableAuto);
    EXPECT_TRUE(manager.enableAim);
    EXPECT_FALSE(shooter->enableAutoAim);
    shooter->SetState(false);
    EXPECT_FALSE(manager.enableAuto);
}

TEST_F(AutoShootTest, FreezeSwitchesAutoShootOffForTheRestOfTheMatch) {
    Shooter();
    Bot({0.0f, 1.0f, 10.0f});
    Step(2);
    ASSERT_TRUE(shooter->shooting);
    // The trigger drops without a step. The living bot stays on the ray for three more, so it is
    // the cleared enabled switch that keeps the fire from returning.
    shooter->Freeze();
    EXPECT_FALSE(shooter->shooting);
    Step(3);
    EXPECT_FALSE(shooter->shooting);
    EXPECT_FALSE(shooter->enabled);
}

}  // namespace
}  // namespace hf::testing
