/*
 * Drives a walking, jumping and crouching body with scripted keys and mouse motion against real
 * colliders, and checks where it ends up, how its view turns and which sounds play. Build lays out
 * the floor and the body and steps 20 frames, so a test begins with the body already settled.
 * Input set through ScriptedInput takes effect on the next Step. Walls, slopes and ceilings added
 * after Build are pushed to the physics with SyncTransforms before stepping. Tests that count
 * sounds clear the audio history just before the action they measure.
 */
#include "game/player/PlayerCharacterController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/player/Actor.h"
#include "game/player/Health.h"
#include "game/player/PlayerInputHandler.h"
#include "game/progression/PrefKeys.h"
#include "game/weapons/PlayerWeaponsManager.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsService.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// A body on a 40 x 40 floor whose top is at y = 0, built the way the hero's core is.
class PlayerCharacterControllerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ScriptedInput::Reset();
        // Has to come before the write below, so that the sensitivity goes to memory and not to
        // the player's real preferences.
        PlayerPrefs::UseMemoryStore();
        PlayerPrefs::SetInt(prefs::mouse, 4);  // look sensitivity 1
        engine().AddService<InputService>();
        engine().AddService<PhysicsService>();
        audio = &engine().AddService<AudioService>(std::make_unique<SilentAudioBackend>());
    }
    // Some tests end with a key still held (the footstep test leaves W down), so input is cleared
    // here as well as in SetUp to keep it out of the next test.
    void TearDown() override {
        ScriptedInput::Reset();
        Input::state().Reset();
        EngineFixture::TearDown();
    }

    // May be called again within a test: each call loads a fresh scene and repoints the fields
    // below, so pointers taken from the previous build must not be kept.
    void Build(const Vector3& start = Vector3(0.0f, 0.05f, 0.0f)) {
        Load([this, start](Scene& s) {
            GameObject& floor = s.CreateGameObject("floor");
            floor.AddComponent<BoxCollider>(Vector3(40.0f, 1.0f, 40.0f), Vector3(0.0f, -0.5f, 0.0f));
            GameObject& core = s.CreateGameObject("core");
            core.transform().SetPosition(start);
            body = &core.AddComponent<CharacterController>();
            body->SetRadius(0.4f);
            // The gap the controller keeps from surfaces; a standing body therefore rests at y =
            // 0.02, not 0.
            body->SetSkinWidth(0.02f);
            core.AddComponent<PlayerInputHandler>();
            weapons = &core.AddComponent<PlayerWeaponsManager>();
            health = &core.AddComponent<Health>();
            health->maxHealth = 100.0f;
            aim = &s.CreateGameObject("AimPoint", &core.transform()).transform();
            core.AddComponent<Actor>().aimPoint = aim;
            GameObject& camObj = s.CreateGameObject("cam", &core.transform());
            auto& cam = camObj.AddComponent<Camera>();
            auto& source = core.AddComponent<AudioSource>();
            move = &core.AddComponent<PlayerCharacterController>();
            move->playerCamera = &cam;
            move->audioSource = &source;
            move->speedModifier = 1.0f;
            // Chosen with sensitivity 1 so that one "Mouse X" unit turns the body by one degree: 1
            // x 0.01 x 100.
            move->mouseRotationSpeed = 100.0f;
            // The clip names given here are the strings that Played compares against.
            move->footstepSFX = ClipLibrary::Get("footstep");
            move->jumpSFX = ClipLibrary::Get("jump");
            move->landSFX = ClipLibrary::Get("land");
            move->fallDamageSFX = ClipLibrary::Get("fall_damage");
            move->assist_head = &s.CreateGameObject("AssistHead", &camObj.transform());
        });
        Step(20);  // past the first frames: standing on the floor
    }

    Transform& camera() const { return move->playerCamera->transform(); }
    int Played(const std::string& clip) const {
        int n = 0;
        for (const PlayedSound& p : audio->history()) n += p.clip == clip ? 1 : 0;
        return n;
    }
    // Puts the body `gap` above the floor, falling at `vy` once this frame's gravity is added.
    void DropFrom(float gap, float vy) {
        move->transform().SetPosition(Vector3(0.0f, gap, 0.0f));
        // The body was moved through its transform, so the physics has to be told before the next
        // step sweeps from the new place.
        Physics::SyncTransforms();
        // Without this the body would still count as standing, and touching the floor would not be
        // a landing.
        move->isGrounded = false;
        move->characterVelocity = Vector3(0.0f, vy + move->gravityDownForce * static_cast<float>(kFrame), 0.0f);
    }

    AudioService* audio = nullptr;
    CharacterController* body = nullptr;
    PlayerWeaponsManager* weapons = nullptr;
    Health* health = nullptr;
    Transform* aim = nullptr;
    PlayerCharacterController* move = nullptr;
};

// Starts a full unit up, so the body has to fall and settle during Build before anything is
// checked.
TEST_F(PlayerCharacterControllerTest, TheBodyStandsOnTheFloorAtStandingHeightWithItsCameraAndAimPoint) {
    Build(Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(move->isGrounded);
    EXPECT_NEAR(move->transform().position().y, body->skinWidth(), 0.01f);
    EXPECT_FLOAT_EQ(body->height(), 1.8f);
    // The camera sits at nine tenths of the height, 1.62 here, and the aim point at half of it,
    // 0.9.
    EXPECT_NEAR(camera().localPosition().y, 1.8f * 0.9f, 1e-4f);
    EXPECT_NEAR(aim->localPosition().y, 0.9f, 1e-4f);
}

struct LandingCase {
    const char* what;
    bool fallDamage;
    float speed;
    float damage;
    const char* sound;
};

// Damage grows with the landing speed and is capped: 8 does nothing, 20 costs 30, and 45 costs no
// more than 50. With fall damage off, even the hard landing plays the ordinary sound.
TEST_F(PlayerCharacterControllerTest, ALandingHurtsTheBodyByItsSpeedOrPlaysTheLandingSound) {
    const LandingCase cases[] = {
        {"hard landing", true, -20.0f, 30.0f, "fall_damage"},
        {"soft landing", true, -8.0f, 0.0f, "land"},
        {"beyond the top speed", true, -45.0f, 50.0f, "fall_damage"},
        {"fall damage off", false, -20.0f, 0.0f, "land"},
    };
    for (const LandingCase& c : cases) {
        // A fresh body for each case, so damage from the previous one cannot carry over.
        Build();
        move->recievesFallDamage = c.fallDamage;
        float lost = 0.0f;
        health->onDamaged.push_back([&lost](float amount, GameObject*) { lost += amount; });
        audio->ClearHistory();
        // At speed 20 the body covers 0.33 units a frame and lands at once; at 8 it covers 0.13
        // and needs about three frames, which the six steps allow for.
        DropFrom(0.3f, c.speed);
        Step(6);
        EXPECT_TRUE(move->isGrounded) << c.what;
        EXPECT_NEAR(lost, c.damage, 0.05f) << c.what;
        EXPECT_EQ(Played(c.sound), 1) << c.what;
        // The two sounds exclude each other, so the sum catches a landing that plays both.
        EXPECT_EQ(Played("fall_damage") + Played("land"), 1) << c.what << ": one landing sound";
    }
}

TEST_F(PlayerCharacterControllerTest, FallingBelowTheKillHeightKillsTheBodyOnce) {
    Build();
    // The body rests at about 0.02, so raising the limit to 0.5 puts it below without any fall.
    move->killHeight = 0.5f;  // the floor is below it
    int deaths = 0;
    health->onDie.push_back([&deaths] { ++deaths; });
    // More than one step, since a body that stays below the limit must not die again on each
    // frame.
    Step(3);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(move->isDead);
    EXPECT_FLOAT_EQ(health->currentHealth(), 0.0f);
}

struct ModifierCase {
    const char* what;
    bool boost;
    float rest;
};

// The burst sets the modifier to 4 at once, then each frame closes 2/60 of the gap to the rest
// value, which is leoSprint under the boost and 1 otherwise.
TEST_F(PlayerCharacterControllerTest, AKillBurstEasesBackToTheRestSpeed) {
    const ModifierCase cases[] = {{"normal", false, 1.0f}, {"leo boost", true, 1.5f}};
    for (const ModifierCase& c : cases) {
        Build();
        move->sprintForce = 4.0f;
        move->sprintSpeed = 2.0f;
        move->leoSprint = 1.5f;
        if (c.boost) move->ActivateRunningBoost();
        move->AddSprintForce();
        EXPECT_FLOAT_EQ(move->speedModifier, 4.0f) << c.what;
        Step();
        // One frame takes 4 to 3.9 in the normal case and to about 3.917 with the boost.
        EXPECT_NEAR(move->speedModifier, 4.0f + (c.rest - 4.0f) * 2.0f / 60.0f, 1e-4f) << c.what;
        // After 120 frames about 1.7 percent of the gap is left, (29/30)^120, or 0.05 of the
        // original 3, hence the wide tolerance here and the tight one after 360 frames.
        Step(119);
        EXPECT_NEAR(move->speedModifier, c.rest, 0.1f) << c.what << " after about 2 s";
        Step(240);
        EXPECT_NEAR(move->speedModifier, c.rest, 1e-3f) << c.what;
    }
}

struct SlopeCase {
    float degrees;
    bool walkable;
    float startZ;  // above the slope's surface
};

TEST_F(PlayerCharacterControllerTest, ASlopeWithinTheLimitIsGroundAndWalkingFollowsIt) {
    // The slope's surface is at a height of about 0.42 at z = 8 for 30 degrees and about 3.73 at z
    // = 11 for 60, so a start at y = 6 drops onto it in both cases.
    const SlopeCase cases[] = {{30.0f, true, 8.0f}, {60.0f, false, 11.0f}};
    for (const SlopeCase& c : cases) {
        Build();
        GameObject& slope = scene().CreateGameObject("slope");
        slope.transform().SetPosition(Vector3(0.0f, 1.0f, 10.0f));
        slope.transform().SetRotation(Quat::Euler(-c.degrees, 0.0f, 0.0f));  // rises toward +z
        slope.AddComponent<BoxCollider>(Vector3(8.0f, 1.0f, 20.0f));
        move->transform().SetPosition(Vector3(0.0f, 6.0f, c.startZ));
        Physics::SyncTransforms();
        int onSlope = 0;
        for (int i = 0; i < 60; ++i) {
            Step();
            // Frames in the air or on the flat floor report another normal and say nothing about
            // the slope, so they are skipped.
            if (std::fabs(Vec3::Angle(move->groundNormal(), Vec3::up) - c.degrees) > 0.5f) continue;
            ++onSlope;
            EXPECT_EQ(move->isGrounded, c.walkable) << c.degrees;
        }
        // Keeps the loop from passing without having checked a single frame.
        EXPECT_GT(onSlope, 0) << c.degrees;
        if (!c.walkable) continue;
        ScriptedInput::Press(KeyCode::W);
        Step(30);
        const Vector3 v = move->characterVelocity;
        EXPECT_NEAR(std::fabs(v.x), 0.0f, 0.05f) << "straight ahead";
        // Velocity has to be turned onto the surface, not just pushed forward: at 30 degrees the
        // vertical part is half the speed and the forward part 0.87 of it.
        EXPECT_NEAR(std::atan2(v.y, v.z) * Mathf::Rad2Deg, c.degrees, 1.0f) << "uphill along the surface";
        EXPECT_NEAR(Vec3::Magnitude(v), move->maxSpeedOnGround, 0.1f) << "the full walking speed, turned onto the slope";
        ScriptedInput::Release(KeyCode::W);
        // Lets the release be read before the next case loads its scene.
        Step();
    }
}

TEST_F(PlayerCharacterControllerTest, TheHeroWalksForwardWithWAndStopsAtAWall) {
    Build();
    GameObject& wall = scene().CreateGameObject("wall");
    // One unit thick and centred at z = 5, so its near face is at 4.5 and a body of radius 0.4 can
    // get no further than z = 4.1.
    wall.transform().SetPosition(Vector3(0.0f, 1.0f, 5.0f));
    wall.AddComponent<BoxCollider>(Vector3(10.0f, 2.0f, 1.0f));
    Physics::SyncTransforms();
    ScriptedInput::Press(KeyCode::W);
    Step(15);
    EXPECT_GT(move->transform().position().z, 1.0f) << "walked forward";
    EXPECT_NEAR(move->transform().position().x, 0.0f, 1e-3f);
    Step(120);
    const float z = move->transform().position().z;
    EXPECT_LE(z, 4.5f - body->radius() + 1e-3f) << "not into the wall";
    EXPECT_GT(z, 4.5f - body->radius() - 0.1f) << "right up to it";
    // The velocity itself has to drop, not only the position stop, or the body would keep its
    // speed after leaving the wall.
    EXPECT_NEAR(move->characterVelocity.z, 0.0f, 0.5f) << "speed into the wall is lost";
    EXPECT_TRUE(move->isGrounded);
    ScriptedInput::Release(KeyCode::W);
    Step(60);
    EXPECT_NEAR(Vec3::Magnitude(move->characterVelocity), 0.0f, 1e-3f);
}

TEST_F(PlayerCharacterControllerTest, MouseMotionTurnsTheBodyAndTiltsTheCamera) {
    Build();
    ScriptedInput::MoveMouse(Vector2(50.0f, 0.0f));  // 5 "Mouse X" units x 0.01 x 100
    Step();
    EXPECT_NEAR(move->transform().eulerAngles().y, 5.0f, 1e-3f);
    EXPECT_NEAR(move->cameraVerticalAngle(), 0.0f, 1e-6f);
    ScriptedInput::MoveMouse(Vector2(0.0f, -30.0f));  // the mouse moves down: the view tilts down
    Step();
    EXPECT_NEAR(move->transform().eulerAngles().y, 5.0f, 1e-3f) << "pitch leaves the body's yaw alone";
    // Positive pitch looks down, the same sign as the camera's local x angle, so a mouse motion of
    // -30 gives +3.
    EXPECT_NEAR(move->cameraVerticalAngle(), 3.0f, 1e-3f);
    EXPECT_NEAR(camera().localEulerAngles().x, 3.0f, 1e-3f);
    EXPECT_LT(camera().forward().y, 0.0f) << "looking down";
    // Walking follows the turned body.
    move->transform().SetRotation(Quat::Euler(0.0f, 90.0f, 0.0f));
    ScriptedInput::Press(KeyCode::W);
    Step(20);
    // With a yaw of 90 degrees forward is +x, so z has to stay where it was.
    EXPECT_GT(move->transform().position().x, 1.0f);
    EXPECT_NEAR(move->transform().position().z, 0.0f, 1e-2f);
}

TEST_F(PlayerCharacterControllerTest, ThePitchNeverPassesEightyNineDegrees) {
    Build();
    // The huge motions overshoot both limits in one frame. The 400s are 40 degrees each, so the
    // last one brings the view back up against the limit from inside the range.
    for (const float dy : {100000.0f, -100000.0f, 400.0f, -400.0f}) {
        ScriptedInput::MoveMouse(Vector2(0.0f, dy));
        Step();
        EXPECT_LE(std::fabs(move->cameraVerticalAngle()), 89.0f) << dy;
        const Vector3 f = camera().forward();
        // Measures the real view direction against its own flattened copy, so a camera that tipped
        // over would be caught even if the stored angle were in range.
        EXPECT_LE(Vec3::Angle(f, Vector3(f.x, 0.0f, f.z)), 89.0f + 1e-3f) << dy;
    }
    ScriptedInput::MoveMouse(Vector2(0.0f, 100000.0f));  // far up: straight up, no further
    Step();
    EXPECT_FLOAT_EQ(move->cameraVerticalAngle(), -89.0f);
    EXPECT_GT(camera().forward().y, 0.99f);
}

// C toggles the stance on the press, and both C and Space try to stand the body up. Under the
// ceiling both have to be refused without reporting a stance change.
TEST_F(PlayerCharacterControllerTest, CrouchingUnderALowCeilingStaysCrouched) {
    Build();
    std::vector<bool> stances;
    move->onStanceChanged.push_back([&stances](bool c) { stances.push_back(c); });
    ScriptedInput::Press(KeyCode::C);
    Step();
    ScriptedInput::Release(KeyCode::C);
    // The height eases towards its target, so it takes many frames after the key press to reach
    // 0.9.
    Step(90);
    EXPECT_TRUE(move->isCrouching);
    EXPECT_NEAR(body->height(), 0.9f, 0.01f);
    EXPECT_NEAR(camera().localPosition().y, 0.9f * 0.9f, 0.01f);
    EXPECT_NEAR(aim->localPosition().y, body->center().y, 1e-5f);

    GameObject& ceiling = scene().CreateGameObject("ceiling");
    // The underside lies between the crouched height of 0.9 and the standing height of 1.8, so the
    // body fits only while crouched.
    ceiling.transform().SetPosition(Vector3(0.0f, 1.6f, 0.0f));  // underside at 1.3
    ceiling.AddComponent<BoxCollider>(Vector3(4.0f, 0.6f, 4.0f));
    Physics::SyncTransforms();
    for (const KeyCode key : {KeyCode::C, KeyCode::Space}) {
        ScriptedInput::Press(key);
        Step();
        ScriptedInput::Release(key);
        Step(30);
        EXPECT_TRUE(move->isCrouching) << "no room to stand";
        // The target height is checked as well, since a refused attempt that changed it would let
        // the body grow into the ceiling later.
        EXPECT_FLOAT_EQ(move->targetCharacterHeight(), 0.9f);
    }
    EXPECT_TRUE(move->isGrounded) << "nor to jump";
    EXPECT_EQ(stances, std::vector<bool>{true});

    scene().Destroy(ceiling);
    // The ceiling has to be gone from the physics before the key asks for room to stand.
    Step();
    ScriptedInput::Press(KeyCode::C);
    // C stays down for all 90 frames, and the single new entry in stances shows that holding it
    // does not toggle again.
    Step(90);
    EXPECT_FALSE(move->isCrouching);
    EXPECT_NEAR(body->height(), 1.8f, 0.01f);
    EXPECT_EQ(stances, (std::vector<bool>{true, false}));
}

TEST_F(PlayerCharacterControllerTest, AJumpLeavesTheGroundForAtLeastTheGroundingPreventionTime) {
    Build();
    // A low jump stays within the ground probe for its first frames.
    move->jumpForce = 3.0f;
    audio->ClearHistory();
    ScriptedInput::Press(KeyCode::Space);
    Step();
    EXPECT_TRUE(move->hasJumpedThisFrame);
    EXPECT_FALSE(move->isGrounded);
    // The jump frame keeps the whole jumpForce; gravity takes its first share on the next frame.
    EXPECT_NEAR(move->characterVelocity.y, 3.0f, 1e-4f);
    EXPECT_EQ(Played("jump"), 1);
    ScriptedInput::Release(KeyCode::Space);
    // With the jump frame this makes 12 frames, or 0.2 s, in which the nearby floor must not
    // ground the body again.
    for (int i = 0; i < 11; ++i) {
        Step();
        EXPECT_FALSE(move->isGrounded) << "frame " << i;
        EXPECT_FALSE(move->hasJumpedThisFrame);
    }
    Step(120);
    EXPECT_TRUE(move->isGrounded);
    EXPECT_EQ(Played("land"), 1);
}

// Assist stores the signed yaw and pitch offsets to a point, and each look update turns by offset
// x assist speed x rotationSpeed, with no finger on the screen.
TEST_F(PlayerCharacterControllerTest, InTouchPlayTheAssistPullTurnsTheViewWithoutATouch) {
    Build();
    move->enableTouch = true;
    move->assistSpeed = 0.01f;
    move->assistSpeed_y = 0.01f;
    move->rotationSpeed = 2.0f;
    const Vector3 eye = camera().position();
    move->Assist(eye + Vector3(10.0f, 0.0f, 10.0f));  // 45 degrees to the right
    EXPECT_NEAR(move->y_rot(), 45.0f, 1e-3f);
    EXPECT_NEAR(move->x_rot(), 0.0f, 1e-3f);
    Step();
    // One frame of pull is 45 x 0.01 x 2 = 0.9 degrees.
    EXPECT_NEAR(move->transform().eulerAngles().y, 45.0f * 0.01f * 2.0f, 1e-3f);
    move->Assist(camera().position() + Vector3(-10.0f, 0.0f, 0.0f));
    // The point is due left, at -90 degrees, and the body has already turned 0.9 to the right, so
    // the offset is -90.9.
    EXPECT_NEAR(move->y_rot(), -90.0f - 0.9f, 1e-2f) << "offsets are signed";
    move->StopAssist();
    const float yaw = move->transform().eulerAngles().y;
    Step();
    EXPECT_NEAR(move->transform().eulerAngles().y, yaw, 1e-4f);
}

TEST_F(PlayerCharacterControllerTest, TheDesktopLookIgnoresTheAssistOffsets) {
    Build();
    move->enableTouch = false;
    move->Assist(camera().position() + Vector3(10.0f, -3.0f, 10.0f));
    // Proves that there is an offset to ignore; with none, the checks below would pass trivially.
    ASSERT_GT(move->y_rot(), 40.0f);
    const float yaw = move->transform().eulerAngles().y;
    const float pitch = move->cameraVerticalAngle();
    Step(5);
    EXPECT_NEAR(move->transform().eulerAngles().y, yaw, 1e-4f);
    EXPECT_NEAR(move->cameraVerticalAngle(), pitch, 1e-4f);
}

TEST_F(PlayerCharacterControllerTest, AimingSlowsTheLookAndTheBodyWalksWhileAFootstepPlays) {
    Build();
    weapons->isAiming = true;
    EXPECT_FLOAT_EQ(move->RotationMultiplier(), 0.4f);
    ScriptedInput::MoveMouse(Vector2(50.0f, 0.0f));
    Step();
    // The same motion that turns the body 5 degrees without aiming gives 5 x 0.4 = 2.
    EXPECT_NEAR(move->transform().eulerAngles().y, 2.0f, 1e-3f);
    weapons->isAiming = false;
    audio->ClearHistory();
    ScriptedInput::Press(KeyCode::W);
    Step(60);  // about 9 units at footstepSFXFrequency 1
    // The distance suggests about nine steps; the range leaves room for the acceleration at the
    // start and for where the count begins.
    EXPECT_GE(Played("footstep"), 6);
    EXPECT_LE(Played("footstep"), 10);
}

}  // namespace
}  // namespace hf::testing
