// The toxic bag from the throw to its return to the hand, and who its cloud belongs to.
#include "game/skills/ToxicantBag.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/bots/BotBehaviour.h"
#include "game/bots/Enemy.h"
#include "game/bots/PoisonProp.h"
#include "game/player/PlayerCharacterController.h"
#include "game/match/Tags.h"
#include "game/skills/BagThrower.h"
#include "game/player/Player.h"
#include "game/skills/SkillAnimationHandler.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class ToxicantBagTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().AddService<PhysicsService>();
        engine().AddService<AnimationService>();
        // This counter is static and outlives a test, so without the reset a throw from an earlier
        // test would be counted here.
        BagThrower::playerThrows = 0;
    }

    // A hand 3 units above a "Ground" platform whose top is at `groundTop`, throwing along +z.
    void Build(float groundTop) {
        Load([this, groundTop](Scene& s) {
            GameObject& ground = s.CreateGameObject("Platform");
            ground.SetTag(tags::Ground);
            // The box is 1 unit high, so its centre lies half a unit below the wanted top: a
            // groundTop of 2 puts the centre at 1.5. In z it reaches from -6 to 14, leaving room
            // ahead of the hand.
            ground.transform().SetPosition(Vector3(0.0f, groundTop - 0.5f, 4.0f));
            ground.AddComponent<BoxCollider>(Vector3(20.0f, 1.0f, 20.0f));
            hand = &s.CreateGameObject("Hand");
            hand->transform().SetPosition(Vector3(0.0f, groundTop + 3.0f, 0.0f));
            GameObject& bagObj = s.CreateGameObject("Bag", &hand->transform());
            // Turns the bag so that its own down axis points along +z, the direction in which the
            // tests expect it to fly.
            bagObj.transform().SetLocalRotation(Quat::FromToRotation(-Vec3::up, Vec3::forward));
            auto& body = bagObj.AddComponent<Rigidbody>();
            // While held, the bag is kinematic, so gravity does not pull it out of the hand.
            body.SetIsKinematic(true);
            bagObj.AddComponent<SphereCollider>(0.2f).SetIsTrigger(true);
            auto& box = bagObj.AddComponent<BoxCollider>(Vector3(0.3f));
            box.SetIsTrigger(true);
            cloud = &s.CreateGameObject("Cloud");
            cloud->AddComponent<SphereCollider>(3.0f).SetIsTrigger(true);
            prop = &cloud->AddComponent<PoisonProp>();
            // The cloud starts switched off; tests take its being active as the sign that the bag
            // is giving off gas.
            cloud->SetActive(false);
            bag = &bagObj.AddComponent<ToxicantBag>();
            bag->rb = &body;
            bag->collider = &box;
            bag->normalParent = hand;
            bag->poison = cloud;
            bag->time = 2.0f;
            bag->force = 4.0f;
            // The bag is hidden only after its references are set, and stays hidden until a throw
            // shows it.
            bagObj.SetActive(false);
            auto& handler = hand->AddComponent<SkillAnimationHandler>();
            handler.bag = bag;
            handler.bagObject = &bagObj;
            thrower = &hand->AddComponent<BagThrower>();
            thrower->bag = bag;
            thrower->cloud = prop;
            // The throw state carries two events: ActivateBag at its start and ThrowBag at 0.2. A
            // throw is therefore not instant, and tests must step some frames between Use and the
            // flight.
            thrower->anim = &hand->AddComponent<Animator>(AnimatorController::Builder()
                                                              .State("idle", 1.0f).Loop()
                                                              .State("throw", 0.3f)
                                                              .Event(0.0f, "ActivateBag")
                                                              .Event(0.2f, "ThrowBag")
                                                              .Transition("throw", "idle")
                                                              .Build());
        });
        Step();
    }

    // Steps until the bag has landed (or `seconds` ran out).
    bool UntilLanded(double seconds) {
        // Looks after every single frame, so it returns on the first one in which the bag is
        // settling. Waits that follow are thus measured from the landing.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            Step();
            if (bag->settling()) return true;
        }
        return false;
    }
    // Rounds to the nearest frame, because the division can come out just below a whole number and
    // cutting it off would lose a frame.
    void StepSeconds(double s) { Step(static_cast<int>(std::lround(s / kFrame))); }

    // Build fills these in with objects of the scene it loads. Calling it again replaces them all,
    // so pointers kept from an earlier Build must not be used.
    GameObject* hand = nullptr;
    GameObject* cloud = nullptr;
    PoisonProp* prop = nullptr;
    ToxicantBag* bag = nullptr;
    BagThrower* thrower = nullptr;
};

// E given to the ultimate and the bag moved to G: E no longer throws it, G does.
TEST_F(ToxicantBagTest, ThePlayersBagFollowsItsBindingOnlyOnceRebound) {
    engine().AddService<InputService>();
    ScriptedInput::Reset();
    Build(0.0f);
    thrower->player = true;
    // The player's state is static too. It is set here so that the key can throw, and alive is
    // cleared again before the test ends.
    Player::alive = true;
    Player::freeze = false;
    InputBindings& bindings = Input::bindings();
    bindings.Bind(InputBindings::Find("Ulti"), InputBinding::Key(KeyCode::E));
    bindings.Bind(InputBindings::Find("Skill"), InputBinding::Key(KeyCode::G));
    ScriptedInput::Press(KeyCode::E);
    // The press needs a frame in which to be seen, and the release gets its own frame so that E is
    // no longer down when G is tried.
    Step();
    ScriptedInput::Release(KeyCode::E);
    Step();
    // The count is kept now, since the G press below adds to it. The checks can then wait until
    // the shared input and bindings have been restored.
    const int afterE = BagThrower::playerThrows;
    ScriptedInput::Press(KeyCode::G);
    Step();
    ScriptedInput::Reset();
    bindings.ResetToDefaults();
    Player::alive = false;
    EXPECT_EQ(afterE, 0) << "E now belongs to the ultimate";
    EXPECT_EQ(BagThrower::playerThrows, 1);
}

TEST_F(ToxicantBagTest, TheThrowShowsTheBagThenLaunchesItForward) {
    Build(0.0f);
    EXPECT_TRUE(thrower->Use());
    Step();
    EXPECT_TRUE(bag->gameObject().activeSelf());
    StepSeconds(0.25);
    EXPECT_TRUE(bag->flying());
    EXPECT_FALSE(bag->inHand());
    // In flight the bag has no parent; otherwise a moving hand would drag it along.
    EXPECT_EQ(bag->transform().parent(), nullptr);
    StepSeconds(0.2);
    EXPECT_GT(bag->transform().position().z, 0.3f);
    EXPECT_FALSE(thrower->Use());  // one bag at a time
}

// A hero running as fast as its throw would otherwise catch up with its own bag and see it
// from the inside: a bag thrown on the run leaves with the runner's speed added.
TEST_F(ToxicantBagTest, ABagThrownOnTheRunKeepsAheadOfTheRunner) {
    struct Case {
        bool carried;
        float minSpeed;
        float maxSpeed;
    };
    // The bag's force of 4 shows as about 4 units a second from a standing throw. With a runner at
    // 10 the expected speed is 4 + 10 = 14, and each case allows half a unit either way.
    for (const Case c : {Case{false, 3.5f, 4.5f}, Case{true, 13.5f, 14.5f}}) {
        SCOPED_TRACE(c.carried ? "thrown on the run" : "thrown standing");
        Build(0.0f);
        PlayerCharacterController* runner = nullptr;
        if (c.carried) {
            runner = &hand->AddComponent<PlayerCharacterController>();
            // The controller is disabled, so it does not run and the velocity set by hand on the
            // next line stays as it is.
            runner->SetEnabled(false);
            runner->characterVelocity = Vector3(0.0f, 0.0f, 10.0f);
            bag->carrier = runner;
        }
        ASSERT_TRUE(thrower->Use());
        // Waits for the launch event, with a limit of 60 frames so that a throw that never
        // launches fails the check below and does not hang.
        for (int i = 0; i < 60 && !bag->flying(); ++i) Step();
        ASSERT_TRUE(bag->flying());
        const float z = bag->transform().position().z;
        Step(6);
        // Average forward speed: the distance covered in 6 frames divided by the time they last.
        const float speed = (bag->transform().position().z - z) / static_cast<float>(6 * kFrame);
        EXPECT_GT(speed, c.minSpeed);
        EXPECT_LT(speed, c.maxSpeed);
    }
}

TEST_F(ToxicantBagTest, ABagLandingOnARaisedGroundRestsAtTheFixedHeightAndGases) {
    // The platform's top is at 2 and the hand at 5, yet the expected height is the bag's constant,
    // not a value worked out from the platform.
    Build(2.0f);
    thrower->Use();
    ASSERT_TRUE(UntilLanded(4.0));
    EXPECT_FLOAT_EQ(bag->transform().position().y, ToxicantBag::kRestHeight);
    EXPECT_TRUE(bag->rb->isKinematic());
    EXPECT_TRUE(cloud->activeSelf());
    EXPECT_TRUE(bag->collider->enabled());
    EXPECT_EQ(cloud->layer(), ToxicantBag::kCloudLayer);
    EXPECT_EQ(cloud->transform().position(), bag->transform().position());
    // The bag turns to its resting pose over time, so the rotation is checked a second after
    // landing. Comparing the angle, to within a degree, avoids depending on the sign of the
    // quaternion.
    StepSeconds(1.0);
    EXPECT_LT(Quat::Angle(bag->transform().rotation(), Quat::Euler(90.0f, 0.0f, 0.0f)), 1.0f);
}

TEST_F(ToxicantBagTest, TheCloudNeverBlocksARay) {
    Build(0.0f);
    thrower->Use();
    ASSERT_TRUE(UntilLanded(4.0));
    const Vector3 at = cloud->transform().position();
    RaycastHit hit;
    // The ray starts 10 units to the side and 1 above the cloud's centre. A sphere of radius 3
    // lies across it from about 7.2 to 12.8 units along, well inside the length of 20, so a cloud
    // that blocked rays would be hit.
    const bool blocked = Physics::Raycast(at + Vector3(-10.0f, 1.0f, 0.0f), Vec3::right, hit, 20.0f);
    EXPECT_FALSE(blocked && hit.gameObject == cloud);
}

TEST_F(ToxicantBagTest, TheBagIsBackInTheHandHiddenThreeSecondsAfterTheGasEnds) {
    Build(0.0f);
    thrower->Use();
    ASSERT_TRUE(UntilLanded(4.0));
    // The gas lasts the 2 seconds set in Build and the return takes 3 more, 5 in all. The checks
    // fall on either side of that, at 4.9 and 5.1 seconds after landing.
    StepSeconds(2.0 + 2.9);
    EXPECT_FALSE(bag->inHand());
    EXPECT_TRUE(cloud->activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(bag->inHand());
    EXPECT_FALSE(bag->gameObject().activeSelf());
    EXPECT_FALSE(cloud->activeSelf());
    EXPECT_EQ(bag->transform().parent(), &hand->transform());
    EXPECT_TRUE(thrower->ready());
}

TEST_F(ToxicantBagTest, ABagThatMeetsNoGroundComesBackToTheHand) {
    Build(-1000.0f);
    hand->transform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));  // far above the only ground
    thrower->Use();
    // The extra half second covers the part of the throw before the launch as well as the flight
    // limit itself.
    StepSeconds(ToxicantBag::kMaxFlight + 0.5);
    EXPECT_TRUE(bag->inHand());
    EXPECT_FALSE(cloud->activeSelf());
}

TEST_F(ToxicantBagTest, ThePlayersCloudIsBlueAndCarriesThePlayer) {
    Build(0.0f);
    thrower->player = true;
    thrower->Use();
    // No frame is stepped after Use, so these checks show that the cloud gets its owner and tag as
    // the throw begins, not when the bag lands.
    EXPECT_TRUE(prop->player);
    EXPECT_FALSE(prop->redTeam);
    EXPECT_EQ(cloud->tag(), "PoisonBlue");
    EXPECT_EQ(BagThrower::playerThrows, 1);
}

// A bot throws at a target it fights within range, once its cooldown is over, and its cloud
// carries its side and name.
TEST_F(ToxicantBagTest, ABotThrowsAtATargetItFightsWithinRangeAfterItsCooldown) {
    Build(0.0f);
    GameObject& body = scene().CreateGameObject("Body");
    auto& enemy = body.AddComponent<Enemy>();
    auto& behaviour = body.AddComponent<BotBehaviour>();
    // Both bot components are disabled so that their own logic does not change the target and
    // flags set by hand below.
    enemy.SetEnabled(false);
    behaviour.SetEnabled(false);
    behaviour.main = &enemy;
    enemy.red_team = true;
    enemy.id = "Kabal";
    GameObject& target = scene().CreateGameObject("Target");
    // At 30 units the target is beyond the throw range of 18; the later move to 8 units brings it
    // inside. Nothing else is changed between the two checks, so the distance decides.
    target.transform().SetPosition(hand->transform().position() + Vector3(0.0f, 0.0f, 30.0f));
    thrower->bot = &behaviour;
    thrower->throwRange = 18.0f;
    behaviour.active = true;
    behaviour.attack = true;
    behaviour.targetEnemy = &target;
    StepSeconds(1.0);
    EXPECT_TRUE(bag->inHand()) << "too far";
    target.transform().SetPosition(hand->transform().position() + Vector3(0.0f, 0.0f, 8.0f));
    // Long enough for the throw to pass its launch event at 0.2, so the bag has left the hand.
    StepSeconds(0.3);
    EXPECT_FALSE(bag->inHand());
    EXPECT_GT(bag->transform().position().z, hand->transform().position().z);
    EXPECT_FALSE(prop->player);
    EXPECT_EQ(cloud->tag(), "PoisonRed");
    EXPECT_EQ(prop->id, "Kabal");
    EXPECT_EQ(BagThrower::playerThrows, 0);
}

TEST_F(ToxicantBagTest, UpdateTagFollowsTheMakersSide) {
    Build(0.0f);
    // The side is set directly on the cloud with no throw, so the cloud is still inactive:
    // UpdateTag has to work on a hidden object.
    prop->redTeamTag = "PoisonRed";
    prop->redTeam = true;
    prop->UpdateTag();
    EXPECT_EQ(cloud->tag(), "PoisonRed");
}

}  // namespace
}  // namespace hf::testing
