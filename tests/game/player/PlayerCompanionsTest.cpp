// The small pieces around the hero: heal zones, pickups, the death view's target and the hit
// marker.
#include <gtest/gtest.h>

#include "game/player/CamTarget.h"
#include "game/player/DeadCam.h"
#include "game/player/Pickup.h"
#include "game/player/Player.h"
#include "game/player/PlayerBody.h"
#include "game/weapons/ReloadUI.h"
#include "game/weapons/ShootEffects.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class PlayerCompanionsTest : public EngineFixture {
protected:
    // Player's flags are static and outlive a scene, so each test has to start from a living
    // player with no healing under way.
    void SetUp() override {
        EngineFixture::SetUp();
        engine().AddService<PhysicsService>();
        Player::alive = true;
        Player::healing = false;
        Player::heal = false;
        Player::heal_sp = false;
    }

    // A kinematic body with a trigger sphere, moved by hand.
    static GameObject& Mover(Scene& s, const char* name, const char* tag, const Vector3& at) {
        GameObject& o = s.CreateGameObject(name);
        o.SetTag(tag);
        o.transform().SetPosition(at);
        // Kinematic, so gravity does not carry the body off between the moves the test makes
        // through its transform.
        o.AddComponent<Rigidbody>().SetIsKinematic(true);
        o.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
        return o;
    }
};

TEST_F(PlayerCompanionsTest, AHealZoneHealsOnlyWhileTheBodyIsInside) {
    GameObject* body = nullptr;
    Load([&](Scene& s) {
        // Starts 10 units out, clear of the zone that spans -1 to 1, so that the later move is an
        // entry and not an overlap from the start.
        body = &Mover(s, "body", "Player", Vector3(0.0f, 0.0f, -10.0f));
        body->AddComponent<PlayerBody>();
        GameObject& zone = s.CreateGameObject("zone");
        zone.SetTag("Heal");
        zone.AddComponent<BoxCollider>(Vector3(2.0f)).SetIsTrigger(true);
    });
    Step(2);
    EXPECT_FALSE(Player::healing);
    body->transform().SetPosition(Vec3::zero);
    Step(2);
    EXPECT_TRUE(Player::healing);
    // Leaves on the far side; ten units in one move puts the whole sphere outside, which must end
    // the healing.
    body->transform().SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    Step(2);
    EXPECT_FALSE(Player::healing);
}

TEST_F(PlayerCompanionsTest, AHealthPickupRaisesTheFlagOnceAndDisappears) {
    GameObject* body = nullptr;
    // A Ref and not a plain pointer, because the pickup destroys itself and the test has to ask
    // afterwards whether it still exists.
    Ref<GameObject> pickup;
    Load([&](Scene& s) {
        body = &Mover(s, "hitVolume", "Player", Vector3(0.0f, 0.0f, -10.0f));
        GameObject& p = Mover(s, "medkit", "Untagged", Vec3::zero);
        p.AddComponent<Pickup>().hp = true;
        pickup = &p;
    });
    Step(2);
    EXPECT_FALSE(Player::heal);
    // Both spheres have radius 0.5, so centres half a unit apart overlap.
    body->transform().SetPosition(Vector3(0.0f, 0.5f, 0.0f));
    Step(2);
    EXPECT_TRUE(Player::heal);
    // Only hp was set on the pickup, so the other flag has to stay down.
    EXPECT_FALSE(Player::heal_sp);
    EXPECT_FALSE(pickup);
}

TEST_F(PlayerCompanionsTest, APickupWithoutBodyOrColliderSaysSo) {
    // Created before the load, so that errors logged while the scene starts are captured too.
    LogCapture log;
    Load([](Scene& s) { s.CreateGameObject("medkit").AddComponent<Pickup>(); });
    Step();
    // The bare object lacks both parts, and both errors are expected, so the first must not cut
    // the second short.
    EXPECT_TRUE(log.Contains("Pickup needs a Rigidbody", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Pickup needs a Collider", LogLevel::Error));
}

TEST_F(PlayerCompanionsTest, TheDeathViewTargetGoesToTheKillerAndBack) {
    CamTarget* target = nullptr;
    GameObject* bot = nullptr;
    Load([&](Scene& s) {
        target = &s.CreateGameObject("target").AddComponent<CamTarget>();
        target->speed = 5.0f;
        target->startPoint = Vector3(1.0f, 2.0f, 3.0f);
        bot = &s.CreateGameObject("bot");
        bot->transform().SetPosition(Vector3(20.0f, 0.0f, 0.0f));
    });
    // The target and the switch are static, so they are set after the load and reach the CamTarget
    // in the scene without a reference to it.
    CamTarget::targetObject = bot;
    CamTarget::active = true;
    Step(120);
    EXPECT_NEAR(Vec3::Distance(target->transform().position(), bot->transform().position()), 0.0f, 1e-2f);
    // Clearing active alone sends it back to startPoint, even though targetObject still names the
    // bot.
    CamTarget::active = false;
    Step(120);
    EXPECT_NEAR(Vec3::Distance(target->transform().position(), target->startPoint), 0.0f, 1e-2f);
}

TEST_F(PlayerCompanionsTest, TheDeathCameraFollowsAndFacesItsTarget) {
    DeadCam* cam = nullptr;
    GameObject* target = nullptr;
    Load([&](Scene& s) {
        target = &s.CreateGameObject("target");
        target->transform().SetPosition(Vector3(5.0f, 0.0f, 5.0f));
        cam = &s.CreateGameObject("deadCam").AddComponent<DeadCam>();
        cam->target = target;
        cam->speed = 5.0f;
        cam->offset = Vector3(0.0f, 8.0f, -6.0f);
    });
    Step(120);
    // The camera settles at the target's position plus the offset: (5, 0, 5) + (0, 8, -6) = (5, 8,
    // -1).
    EXPECT_NEAR(Vec3::Distance(cam->transform().position(), Vector3(5.0f, 8.0f, -1.0f)), 0.0f, 1e-2f);
    const Vector3 toTarget = Vec3::Normalized(target->transform().position() - cam->transform().position());
    // A dot product above 0.999 means facing the target to within about 2.6 degrees.
    EXPECT_GT(glm::dot(cam->transform().forward(), toTarget), 0.999f);
}

TEST_F(PlayerCompanionsTest, TheHitMarkerHidesOneSecondAfterTheEarliestPendingHit) {
    GameObject* marker = nullptr;
    Load([&](Scene& s) {
        marker = &s.CreateGameObject("marker");
        // Starts hidden, so that seeing it active later can only come from the hit.
        marker->SetActive(false);
        s.CreateGameObject("effects").AddComponent<ShootEffects>().crosshair = marker;
    });
    // A hit raises both flags: one shows the marker and is cleared by the frame that handles it,
    // the other starts the countdown.
    ShootEffects::crosshair_active = ShootEffects::startTimer = true;
    Step();
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FALSE(ShootEffects::crosshair_active);
    Step(30);
    ShootEffects::crosshair_active = ShootEffects::startTimer = true;  // a second hit half a second later
    Step(20);
    // About 0.85 s after the first hit, so still inside its second.
    EXPECT_TRUE(marker->activeSelf());
    Step(15);  // 1.08 s after the first hit
    // The second hit would have kept the marker up until about 1.5 s if it restarted the
    // countdown; being hidden already shows that it does not.
    EXPECT_FALSE(marker->activeSelf());
}

// animationActive picks the scale to move towards, and update_ requests the movement. The
// indicator clears update_ itself on arrival, so each change of direction has to raise it again.
TEST_F(PlayerCompanionsTest, TheReloadIndicatorGrowsWhileLockedAndShrinksAfter) {
    GameObject* obj = nullptr;
    Load([&](Scene& s) {
        obj = &s.CreateGameObject("indicator");
        obj->transform().SetLocalScale(Vec3::zero);
        auto& ui = s.CreateGameObject("reload").AddComponent<ReloadUI>();
        ui.obj = obj;
        ui.activeScale = 1.0f;
        ui.deactiveScale = 0.0f;
        ui.scaleSpeed = 10.0f;
    });
    ReloadUI::animationActive = true;
    ReloadUI::update_ = true;
    Step(60);
    EXPECT_FALSE(ReloadUI::update_);
    EXPECT_NEAR(obj->transform().localScale().x, 1.0f, 1e-3f);
    ReloadUI::animationActive = false;
    ReloadUI::update_ = true;
    // One second at scaleSpeed 10 leaves ample time to get within the tolerance.
    Step(60);
    EXPECT_NEAR(obj->transform().localScale().y, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace hf::testing
