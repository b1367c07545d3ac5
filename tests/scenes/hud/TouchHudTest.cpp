#include "scenes/hud/TouchHud.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/player/AutoShoot.h"
#include "game/player/ControlsManager.h"
#include "game/player/HeroRig.h"
#include "game/player/Player.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/PlayerInputHandler.h"
#include "game/player/TouchButton.h"
#include "game/player/TouchController.h"
#include "game/progression/PrefKeys.h"
#include "game/weapons/BulletPool.h"
#include "game/weapons/PlayerWeaponsManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Joystick.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiTestSupport.h"
#include "scenes/ScreenCanvas.h"

namespace hf::testing {
namespace {

// The hero on a floor, facing +z, with the touch controls under a 1920 x 1080 HUD canvas on
// the 1280 x 720 test screen. Fingers go through the scripted input and the event system.
class TouchHudTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine().AddService<PhysicsService>();
        PlayerPrefs::UseMemoryStore();
        PlayerPrefs::SetInt(prefs::sensitivity, 7);
        std::string error;
        ASSERT_TRUE(HeroCatalog::Load(std::string(HEROFRONT_CONTENT_DIR) + "/heroes.json", catalog, error)) << error;
    }
    void TearDown() override {
        Input::state().Reset();
        UiFixture::TearDown();
    }

    void Build(bool touch, bool autoShootOn) {
        PlayerPrefs::SetInt(prefs::auto_shoot, autoShootOn ? 1 : 0);
        Input::state().SetTouchSupported(touch);
        Load([&](Scene& s) {
            GameObject& floor = s.CreateGameObject("floor");
            floor.AddComponent<BoxCollider>(Vector3(80.0f, 1.0f, 80.0f), Vector3(0.0f, -0.5f, 0.0f));
            player = &HeroRig::Build(s, catalog, Vector3(0.0f, 0.05f, 0.0f));
            player->startTime = 0.1f;
            Canvas& hud = ScreenCanvas::Create(s, "HUD");
            hudButton = &UiBuilder::CreateButton(hud, "Scoreboard", "TAB");
            hudButton->onClick.AddListener([this] { ++hudClicks; });
            controls = TouchHud::Build(hud, *player);
        });
        movement = player->coreController;
        weapons = player->core->GetComponent<PlayerWeaponsManager>();
        Step(30);  // past the start delay: the hero is under control and standing
    }
    void GunUp() {
        Step(60);
        ASSERT_EQ(weapons->switchState, WeaponSwitchState::Up);
    }
    int shots() const { return player->bulletPool->shootCount(); }

    static Vector2 CentreOf(const Component& c) { return c.GetComponent<RectTransform>()->GetScreenRect().center(); }
    float yaw() const { return movement->transform().eulerAngles().y; }
    Vector3 position() const { return movement->transform().position(); }
    void Drag(int finger, Vector2& at, const Vector2& perFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            at += perFrame;
            ScriptedInput::TouchMove(finger, at);
            Step();
        }
    }

    HeroCatalog catalog;
    Player* player = nullptr;
    TouchHud::Controls controls;
    PlayerCharacterController* movement = nullptr;
    PlayerWeaponsManager* weapons = nullptr;
    Button* hudButton = nullptr;  // a HUD button in the middle of the screen, over the look pad
    int hudClicks = 0;
};

TEST_F(TouchHudTest, TouchPlaySwitchesTheHeroToTheOnScreenControls) {
    Build(true, true);
    EXPECT_TRUE(controls.root->activeInHierarchy());
    EXPECT_TRUE(controls.joystick->gameObject().activeInHierarchy());
    EXPECT_FALSE(controls.controls->pc_mode);
    EXPECT_TRUE(movement->enableTouch);
    EXPECT_FALSE(weapons->pc_mode);
    EXPECT_TRUE(weapons->enableAuto) << "auto-shoot holds the trigger";
    EXPECT_TRUE(weapons->enableAim);
    EXPECT_FALSE(player->autoShoot->enableAutoAim);
    EXPECT_FALSE(player->playerInputHandler->enableMouse);
    EXPECT_NEAR(controls.lookPad->smoothX, 0.285f, 1e-5f);
    EXPECT_NEAR(controls.lookPad->smoothY, -0.19f, 1e-5f);
    const Rect stick = controls.joystick->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_LT(stick.xMax(), 640.0f) << "stick on the left";
    EXPECT_LT(stick.yMax(), 360.0f) << "and low";
    EXPECT_GT(CentreOf(*controls.fire).x, 640.0f) << "fire on the right";
}

// The screen rectangle the held gun and the hands holding it cover, through the weapon camera.
Rect HeldGunArea(Scene& scene, const PlayerWeaponsManager& weapons, const Vector2& screen) {
    Vector2 lo(1e9f);
    Vector2 hi(-1e9f);
    for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!r->mesh || (LayerMask::Bit(r->gameObject().layer()) & weapons.FPSWeaponLayer) == 0) continue;
        const Matrix4x4& m = r->transform().localToWorldMatrix();
        for (const Vector3& v : r->mesh->positions) {
            const Vector3 p = weapons.weaponCamera->WorldToScreenPoint(Vector3(m * Vector4(v, 1.0f)), screen);
            if (p.z <= 0.0f) continue;
            lo = glm::min(lo, Vector2(p));
            hi = glm::max(hi, Vector2(p));
        }
    }
    return Rect::MinMax(glm::max(lo, Vector2(0.0f)), glm::min(hi, screen));
}

class TouchLayoutTest : public TouchHudTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// On a 16:9 desktop, a 4:3 tablet and a 19.5:9 phone the stick and the buttons are on the
// screen and apart from each other. FIRE sits under the right thumb in the corner, where the
// held gun is, so the buttons may cross the gun but leave most of it (and the hands) in sight.
TEST_P(TouchLayoutTest, TheControlsAreOnScreenApartAndLeaveTheHeldGunInSight) {
    const auto [w, h] = GetParam();
    ScopedScreen display(w, h);
    Build(true, true);
    GunUp();
    const Vector2 screen(static_cast<float>(w), static_cast<float>(h));
    const Rect gun = HeldGunArea(scene(), *weapons, screen);
    ASSERT_GT(gun.width * gun.height, 0.02f * screen.x * screen.y) << "the held gun is in view";
    const std::vector<std::pair<const char*, Rect>> controlsOnScreen = {
        {"stick", controls.joystick->GetComponent<RectTransform>()->GetScreenRect()},
        {"fire", controls.fire->GetComponent<RectTransform>()->GetScreenRect()},
        {"aim", controls.aim->GetComponent<RectTransform>()->GetScreenRect()},
        {"jump", controls.jump->GetComponent<RectTransform>()->GetScreenRect()},
        {"crouch", controls.crouch->GetComponent<RectTransform>()->GetScreenRect()},
        {"gun change", controls.gunChange->GetComponent<RectTransform>()->GetScreenRect()},
    };
    for (size_t i = 0; i < controlsOnScreen.size(); ++i) {
        const auto& [name, r] = controlsOnScreen[i];
        EXPECT_GE(r.xMin(), 0.0f) << name;
        EXPECT_GE(r.yMin(), 0.0f) << name;
        EXPECT_LE(r.xMax(), screen.x) << name;
        EXPECT_LE(r.yMax(), screen.y) << name;
        for (size_t j = i + 1; j < controlsOnScreen.size(); ++j) {
            // Round controls: apart when their centres are further than their radii.
            const Rect& o = controlsOnScreen[j].second;
            EXPECT_GE(glm::length(r.center() - o.center()), (r.width + o.width) * 0.5f - 0.5f)
                << name << " and " << controlsOnScreen[j].first;
        }
    }
    // The share of the gun's screen area under a control's disc.
    int covered = 0;
    int samples = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x, ++samples) {
            const Vector2 p{gun.x + gun.width * (static_cast<float>(x) + 0.5f) / 40.0f,
                            gun.y + gun.height * (static_cast<float>(y) + 0.5f) / 40.0f};
            for (const auto& [name, r] : controlsOnScreen) {
                if (glm::length(p - r.center()) < r.width * 0.5f) {
                    ++covered;
                    break;
                }
            }
        }
    }
    EXPECT_LT(static_cast<float>(covered) / static_cast<float>(samples), 0.5f) << "most of the gun stays in sight";
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchLayoutTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1280, 960}, std::pair{2340, 1080}));

TEST_F(TouchHudTest, AHudButtonOverTheLookPadKeepsItsTaps) {
    Build(true, true);
    const Vector2 at = CentreOf(*hudButton) + Vector2(60.0f, 0.0f);
    ASSERT_GT(at.x, 640.0f) << "over the look pad";
    ScriptedInput::TouchDown(0, at);
    Step();
    EXPECT_FALSE(controls.lookPad->moving);
    ScriptedInput::TouchUp(0, at);
    Step();
    EXPECT_EQ(hudClicks, 1);
}

TEST_F(TouchHudTest, TheStickAndTheLookPadActOnTheHeroAtTheSameTime) {
    Build(true, true);
    const Vector3 start = position();
    const float startYaw = yaw();
    Vector2 stick = CentreOf(*controls.joystick);
    Vector2 look{900.0f, 500.0f};
    ScriptedInput::TouchDown(0, stick);
    ScriptedInput::TouchDown(1, look);
    Step();
    ScriptedInput::TouchMove(0, stick + Vector2(0.0f, 100.0f));  // full forward
    Drag(1, look, {10.0f, 0.0f}, 10);
    // Each frame: 10 px x 0.285 x the rotation speed degrees to the right.
    EXPECT_NEAR(yaw() - startYaw, 10 * 10.0f * 0.285f * TouchHud::kTouchRotationSpeed, 0.05f);
    Step(30);
    EXPECT_NEAR(yaw() - startYaw, 10 * 10.0f * 0.285f * TouchHud::kTouchRotationSpeed, 0.05f) << "a still finger stops";
    const Vector3 moved = position() - start;
    EXPECT_GT(Vec3::Magnitude(moved), 2.0f) << "walked while the other finger turned the view";
    const float heading = std::atan2(moved.x, moved.z) * Mathf::Rad2Deg;
    EXPECT_GT(heading, 0.0f) << "the walk turns right with the view";
    EXPECT_LT(heading, 14.25f);
}

TEST_F(TouchHudTest, HoldingFireWithAutoShootOnDoesNotFireButDraggingOnItTurnsTheView) {
    Build(true, true);
    GunUp();
    const float startYaw = yaw();
    Vector2 at = CentreOf(*controls.fire);
    ScriptedInput::TouchDown(0, at);
    Step();
    EXPECT_TRUE(controls.fire->active);
    EXPECT_TRUE(controls.fire->enable->activeSelf()) << "pressed visual";
    EXPECT_FALSE(controls.fire->disable->activeSelf());
    Drag(0, at, {0.0f, 12.0f}, 1);  // dragged up
    Drag(0, at, {8.0f, 0.0f}, 3);
    EXPECT_FALSE(player->autoShoot->shooting) << "auto-shoot decides, and nothing is in the crosshair";
    EXPECT_EQ(shots(), 0);
    EXPECT_NEAR(yaw() - startYaw, 3 * 8.0f * 0.285f * TouchHud::kTouchRotationSpeed, 0.05f);
    EXPECT_NEAR(movement->cameraVerticalAngle(), 12.0f * -0.19f * TouchHud::kTouchRotationSpeed, 0.05f);
    ScriptedInput::TouchUp(0, at);
    Step();
    EXPECT_FALSE(controls.fire->active);
    EXPECT_TRUE(controls.fire->disable->activeSelf()) << "released visual";
}

TEST_F(TouchHudTest, ReleasingFireStopsManualFireEvenAfterTheFingerSlidOff) {
    Build(true, false);
    GunUp();
    Vector2 at = CentreOf(*controls.fire);
    ScriptedInput::TouchDown(3, at);
    Step();
    EXPECT_TRUE(player->autoShoot->shooting) << "auto-shoot off: the button is the trigger";
    Drag(3, at, {-40.0f, 30.0f}, 6);  // off the button, over the look pad
    ASSERT_FALSE(controls.fire->GetComponent<RectTransform>()->ContainsScreenPoint(at));
    EXPECT_TRUE(player->autoShoot->shooting) << "sliding off keeps firing";
    EXPECT_GT(shots(), 0) << "the gun fires while the button is held";
    ScriptedInput::TouchUp(3, at);
    Step();
    EXPECT_FALSE(player->autoShoot->shooting);
    EXPECT_FALSE(controls.fire->active);
    const int fired = shots();
    Step(60);
    EXPECT_EQ(shots(), fired) << "no shot after the release";
}

TEST_F(TouchHudTest, TheAimButtonAimsWhileHeld) {
    Build(true, true);
    GunUp();  // the manager takes the aim request only with the gun up
    const Vector2 at = CentreOf(*controls.aim);
    ScriptedInput::TouchDown(0, at);
    Step(2);
    EXPECT_TRUE(weapons->aiming);
    EXPECT_TRUE(weapons->isAiming);
    EXPECT_FALSE(player->autoShoot->shooting);
    ScriptedInput::TouchUp(0, at);
    Step();
    EXPECT_FALSE(weapons->aiming);
    EXPECT_FALSE(weapons->isAiming);
}

TEST_F(TouchHudTest, DesktopPlayHidesTheControlsAndIgnoresTouchLookAndTheStick) {
    Build(false, true);
    EXPECT_TRUE(controls.controls->pc_mode);
    EXPECT_FALSE(controls.root->activeInHierarchy());
    EXPECT_FALSE(movement->enableTouch);
    EXPECT_TRUE(weapons->pc_mode);
    EXPECT_FALSE(weapons->enableAuto) << "the desktop fire inputs drive the gun";
    EXPECT_TRUE(player->playerInputHandler->enableMouse);

    // Even with the controls forced on screen and fingers on them, the hero ignores them.
    controls.root->SetActive(true);
    const Vector3 start = position();
    const float startYaw = yaw();
    Vector2 stick = CentreOf(*controls.joystick);
    Vector2 look{900.0f, 500.0f};
    ScriptedInput::TouchDown(0, stick);
    ScriptedInput::TouchDown(1, look);
    Step();
    ScriptedInput::TouchMove(0, stick + Vector2(0.0f, 100.0f));
    Drag(1, look, {10.0f, 0.0f}, 10);
    ASSERT_GT(controls.joystick->Vertical(), 0.9f) << "the stick itself is held";
    EXPECT_NEAR(Vec3::Distance(position(), start), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(yaw(), startYaw);

    ScriptedInput::Press(KeyCode::W);
    Step(20);
    EXPECT_GT(position().z - start.z, 1.0f) << "the keyboard walks the hero";

    GunUp();
    ScriptedInput::PressMouse(0);
    Step(10);
    EXPECT_GT(shots(), 0) << "the mouse fires the gun";
}

}  // namespace
}  // namespace hf::testing

namespace hf::testing {
namespace {

// The buttons round FIRE that stand for keys: a tap on JUMP leaves the ground, CROUCH goes down
// and up again, GUN asks for the next gun (which a hero with one gun keeps), each while the stick
// finger stays down.
TEST_F(TouchHudTest, JumpCrouchAndGunChangeButtonsActOnTheirPress) {
    Build(true, true);
    GunUp();
    const Vector2 stick = CentreOf(*controls.joystick);
    ScriptedInput::TouchDown(0, stick);
    Step();
    auto tap = [&](const TouchButton& b) {
        ScriptedInput::TouchDown(1, CentreOf(b));
        Step();
        ScriptedInput::TouchUp(1, CentreOf(b));
        Step();
    };
    const float ground = position().y;
    tap(*controls.jump);
    float highest = ground;
    for (int i = 0; i < 20; ++i) {
        Step();
        highest = std::max(highest, position().y);
    }
    EXPECT_GT(highest, ground + 0.3f) << "jumped";
    Step(60);
    tap(*controls.crouch);
    EXPECT_TRUE(movement->isCrouching);
    tap(*controls.crouch);
    EXPECT_FALSE(movement->isCrouching);
    const int gun = weapons->activeWeaponIndex;
    tap(*controls.gunChange);
    EXPECT_EQ(player->playerInputHandler->change_index, 0) << "the weapon manager took the request";
    Step(60);
    EXPECT_EQ(weapons->activeWeaponIndex, gun) << "one gun: the same one comes back up";
    EXPECT_EQ(weapons->switchState, WeaponSwitchState::Up);
    ScriptedInput::TouchUp(0, stick);
    Step();
}

// A press while the hero is not under control yet (the start delay) is dropped, not kept.
TEST_F(TouchHudTest, AJumpPressBeforeTheHeroHasControlIsNotKeptForLater) {
    Build(true, true);
    player->playerInputHandler->SetEnabled(false);
    player->playerInputHandler->JumpButton();
    player->playerInputHandler->SetEnabled(true);
    EXPECT_FALSE(player->playerInputHandler->GetJumpInputDown());
}

}  // namespace
}  // namespace hf::testing

namespace hf::testing {
namespace {

// Walk, look and fire together: a thumb holds FIRE (which takes the look pad's finger) while the
// look finger drags on. The view follows the look finger by its own movement, with no jump by
// the distance between the two fingers when the pad takes it back.
TEST_F(TouchHudTest, TheLookFingerKeepsTurningTheViewWhileAThumbHoldsFire) {
    Build(true, true);
    GunUp();
    const Vector2 stick = CentreOf(*controls.joystick);
    Vector2 look{900.0f, 500.0f};
    const Vector2 fire = CentreOf(*controls.fire);
    ScriptedInput::TouchDown(0, stick);
    ScriptedInput::TouchDown(1, look);
    Step();
    ScriptedInput::TouchDown(2, fire);
    Step();
    ASSERT_TRUE(controls.fire->active);
    const float startYaw = yaw();
    const float startPitch = movement->cameraVerticalAngle();
    Drag(1, look, {10.0f, 0.0f}, 12);
    const float turned = yaw() - startYaw;
    EXPECT_GT(turned, 5.0f) << "the look finger turned the view";
    EXPECT_LE(turned, 12 * 10.0f * 0.285f * TouchHud::kTouchRotationSpeed + 0.05f) << "by no more than it moved";
    EXPECT_NEAR(movement->cameraVerticalAngle(), startPitch, 0.05f) << "a sideways drag does not tilt the view";
    ScriptedInput::TouchUp(2, fire);
    ScriptedInput::TouchUp(1, look);
    ScriptedInput::TouchUp(0, stick);
    Step();
}

}  // namespace
}  // namespace hf::testing
