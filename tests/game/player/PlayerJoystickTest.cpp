/*
 * Checks how a touch on an on-screen stick reaches the hero's body, and what death does to that
 * stick. Build makes a floor, a player with a core and character controller, and a stick on a
 * pixel canvas. Scripted touches then set the stick's direction, and the player moves the core by
 * it only when its direct joystick path is enabled. A touch takes effect on the next step, so the
 * tests step once after changing one and before measuring.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/hud/UI.h"
#include "game/player/Player.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsService.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiTestSupport.h"

namespace hf::testing {
namespace {

// A player whose core stands on a floor, with an on-screen stick centred at (200, 200)
// (radius 100 pixels) as its joystick and joystick visual.
class PlayerJoystickTest : public UiFixture {
protected:
    // Touches are given as offsets from this point, so dividing an offset by 100 gives the stick's
    // value before it is limited.
    const Vector2 centre{200.0f, 200.0f};

    void Build(bool enableJoystick) {
        UI::win = UI::lose = false;  // a result of an earlier test would stop every hit
        engine().AddService<PhysicsService>();
        Load([&, enableJoystick](Scene& s) {
            GameObject& floor = s.CreateGameObject("floor");
            floor.AddComponent<BoxCollider>(Vector3(40.0f, 1.0f, 40.0f), Vector3(0.0f, -0.5f, 0.0f));
            GameObject& root = s.CreateGameObject("Player");
            GameObject& core = s.CreateGameObject("core", &root.transform());
            // Placed slightly above the floor. The capsule is 1.8 high with its centre at 0.9, so
            // the core's origin is at its feet.
            core.transform().SetPosition(Vector3(0.0f, 0.05f, 0.0f));
            auto& body = core.AddComponent<CharacterController>();
            body.SetCenter(Vector3(0.0f, 0.9f, 0.0f));
            body.SetHeight(1.8f);
            GameObject& cam = s.CreateGameObject("cam", &core.transform());
            // The box is 200 pixels wide, which gives the stick its radius of 100.
            stick = &Box(PixelCanvas(s), "Stick", centre, {200.0f, 200.0f}).gameObject().AddComponent<Joystick>();
            player = &root.AddComponent<Player>();
            player->core = &core;
            player->cam = &cam;
            player->controller = &body;
            player->enableJoystick = enableJoystick;
            player->joystickMoveSpeed = 6.0f;
            player->joystick = stick;
            player->joystickObject = &stick->gameObject();
        });
        // Touch has to be reported as supported before a test puts a finger down. The step after
        // it lets the components start.
        Input::state().SetTouchSupported(true);
        Step();
    }
    Vector3 corePosition() const { return player->core->transform().position(); }

    Joystick* stick = nullptr;
    Player* player = nullptr;
};

TEST_F(PlayerJoystickTest, TheStickMovesTheCoreInWorldAxesWhileAFingerIsDown) {
    Build(true);
    ScriptedInput::TouchDown(0, centre + Vector2(50.0f, -100.0f));  // (0.5, -1) limited to length 1
    // Takes in the touch first, so the distance below covers exactly 30 frames of full movement.
    Step();
    const Vector3 before = corePosition();
    Step(30);
    const float dt = static_cast<float>(kFrame);
    // The offset has the length sqrt(0.25 + 1) = 1.118, so it is scaled to about (0.447, -0.894).
    // At 6 units a second, half a second of 60 frames each second moves the core by about 1.34 in
    // x and -2.68 in z. A stick pulled down the screen means minus z, whichever way the hero
    // faces.
    const float x = 0.5f / std::sqrt(1.25f);
    const float z = -1.0f / std::sqrt(1.25f);
    EXPECT_NEAR(corePosition().x - before.x, 30 * x * 6.0f * dt, 0.02f);
    EXPECT_NEAR(corePosition().z - before.z, 30 * z * 6.0f * dt, 0.02f);

    ScriptedInput::TouchUp(0, centre + Vector2(50.0f, -100.0f));
    Step();
    const Vector3 released = corePosition();
    Step(10);
    EXPECT_NEAR(Vec3::Distance(corePosition(), released), 0.0f, 1e-4f) << "no finger, no movement";
}

TEST_F(PlayerJoystickTest, WithoutTheDirectPathTheStickLeavesTheCoreAlone) {
    Build(false);
    ScriptedInput::TouchDown(0, centre + Vector2(100.0f, 0.0f));
    Step();
    const Vector3 before = corePosition();
    Step(20);
    // The stick does read full right, so the core stands still because the path is off and not
    // because the touch was missed.
    EXPECT_EQ(stick->Horizontal(), 1.0f);
    EXPECT_NEAR(Vec3::Distance(corePosition(), before), 0.0f, 1e-4f);
}

TEST_F(PlayerJoystickTest, DeathHidesAndReleasesTheStickAndTheReviveShowsItCentred) {
    Build(false);
    ScriptedInput::TouchDown(0, centre + Vector2(0.0f, 80.0f));
    Step();
    ASSERT_FLOAT_EQ(stick->Vertical(), 0.8f);
    // More than the hero's health. The stick is hidden and centred within this same call, before
    // another frame runs.
    player->GetHit(1000.0f);
    EXPECT_FALSE(stick->gameObject().activeSelf());
    EXPECT_EQ(stick->Direction(), Vector2(0.0f));

    // The finger never lifts. It moves while the stick is hidden, and the stick must not pick that
    // position up when it returns.
    ScriptedInput::TouchMove(0, centre + Vector2(90.0f, 0.0f));  // the same finger, still down
    Step(static_cast<int>(std::lround(Player::kReviveDelay / kFrame)) + 2);
    ASSERT_TRUE(Player::alive);
    EXPECT_TRUE(stick->gameObject().activeSelf());
    EXPECT_EQ(stick->Direction(), Vector2(0.0f));
    // A further move after the revive, in case the stick ignored the finger only while hidden.
    ScriptedInput::TouchMove(0, centre + Vector2(-90.0f, 0.0f));
    Step();
    EXPECT_EQ(stick->Direction(), Vector2(0.0f)) << "the finger held through the death no longer drives it";
}

}  // namespace
}  // namespace hf::testing
