/*
 * Runs a character controller against floors, ramps, steps, walls and ceilings and checks where
 * its feet end up. Character() puts the controller and a Walker on one object and keeps the
 * Walker's pointer, through which tests set direction and speed and Feet() reads the position.
 * Movement comes in one of two ways: Step() lets the Walker call Move each frame, or the test
 * disables the Walker and calls Move itself. Expected positions are worked out from box faces, the
 * 0.4 radius and the skin width.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsFixture.h"

namespace hf::testing {
namespace {

// Drives its controller like a game would: walks `direction` at `speed`, with gravity while
// airborne and a small downward push while grounded. Counts grounded frames.
class Walker : public Component {
public:
    // The grounded state is read twice. The first read is what the preceding Move left behind and
    // picks the vertical speed; the second, after this frame's Move, decides whether the frame
    // counts as grounded.
    void Update() override {
        auto* cc = GetComponent<CharacterController>();
        const float dt = Time::deltaTime();
        // On the ground the speed is set to -1 rather than added to, so speed gained in a fall
        // does not pile up and a later fall starts from -1. The small push keeps the controller in
        // touch with the ground on the next Move.
        vy = cc->isGrounded() ? -1.0f : vy - 20.0f * dt;
        cc->Move(direction * speed * dt + Vector3(0, vy * dt, 0));
        if (cc->isGrounded()) ++groundedFrames;
    }
    Vector3 direction{0.0f};
    float speed = 0.0f;
    float vy = 0.0f;
    int groundedFrames = 0;
};

class CharacterControllerTest : public PhysicsFixture {
protected:
    // A standing character: feet at `feet`, height 1.8, radius 0.4, centre at half height.
    CharacterController& Character(Scene& s, const Vector3& feet) {
        GameObject& go = s.CreateGameObject("player");
        go.transform().SetPosition(feet);
        auto& cc = go.AddComponent<CharacterController>();
        cc.SetHeight(1.8f);
        cc.SetRadius(0.4f);
        // Half of the 1.8 height, which puts the capsule's bottom at the object's own position.
        // Feet() depends on this: it returns the transform's position as it is.
        cc.SetCenter(Vector3(0, 0.9f, 0));
        cc.SetSlopeLimit(40.0f);
        // Feet() and the tests go through this pointer, so Character() has to run before them. A
        // further call, as in the tests that load one scene per case, points it at the newest
        // character.
        walker = &go.AddComponent<Walker>();
        return cc;
    }
    Vector3 Feet() const { return walker->transform().position(); }

    Walker* walker = nullptr;
};

TEST_F(CharacterControllerTest, StaysGroundedOnAFloorHoveringBySkinWidth) {
    CharacterController* cc = nullptr;
    Load([&](Scene& s) {
        Floor(s);
        cc = &Character(s, Vector3(0, 0.5f, 0));
    });
    Step(30);
    // The first 30 steps let the character drop from 0.5 and settle; at 20 units/s² that takes
    // about 0.22 s, or 14 steps. Clearing the count leaves out the fall, so the next 30 steps must
    // all be grounded.
    walker->groundedFrames = 0;
    Step(30);
    EXPECT_EQ(walker->groundedFrames, 30);
    EXPECT_NEAR(Feet().y, cc->skinWidth(), 0.01f);
    // The ground probe a movement script runs: a capsule cast down from the hemispheres.
    RaycastHit hit;
    // The capsule already hovers one skin width above the floor, so the cast has to be a little
    // longer than that to reach it.
    ASSERT_TRUE(Physics::CapsuleCast(cc->bottomSphereCenter(), cc->topSphereCenter(), cc->radius(), -Vec3::up, hit,
                                     cc->skinWidth() + 0.05f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject->name(), "floor");
    EXPECT_NEAR(hit.distance, cc->skinWidth(), 0.01f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
}

// A 10-long ramp rising toward +Z whose top surface meets the floor at z = 2.
void Ramp(Scene& s, float degrees) {
    const float t = degrees * Mathf::Deg2Rad;
    // Unit vectors of the tilted ramp: `up` is the normal of its top face and `along` points up
    // the slope. For 30 degrees, `along` is (0, 0.5, 0.866).
    const Vector3 up(0, std::cos(t), -std::sin(t)), along(0, std::sin(t), std::cos(t));
    // The centre is found from the foot of the top face at (0, 0, 2): half the 0.2 thickness down
    // against the normal, then half the length of 10 up the slope.
    GameObject& ramp = Box(s, "ramp", Vector3(0, 0, 2) - up * 0.1f + along * 5.0f, Vector3(4, 0.2f, 10));
    // A positive turn about X would tip the +Z end down, hence the minus sign.
    ramp.transform().SetRotation(Quat::Euler(-degrees, 0, 0));
}

TEST_F(CharacterControllerTest, WalksUpRampsWithinTheSlopeLimitAndNotSteeperOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    // One angle on each side of the 40 degree limit set in Character().
    for (const Case c : {Case{30.0f, true}, Case{45.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        Load(
            [&](Scene& s) {
                Floor(s);
                Ramp(s, c.degrees);
                Character(s, Vector3(0, 0.1f, 0));
            },
            std::to_string(c.degrees));
        walker->direction = Vec3::forward;
        walker->speed = 4.0f;
        // 150 steps are 2.5 seconds, enough at speed 4 for 10 units on level ground. The foot of
        // the ramp is 2 units away, so there is ample time to climb past 2.5 or to be held at the
        // bottom.
        Step(150);
        if (c.climbs) {
            EXPECT_GT(Feet().y, 2.5f);
            // Feet stay on the ramp's surface: height follows the distance along it.
            EXPECT_NEAR(Feet().y, (Feet().z - 2.0f) * std::tan(c.degrees * Mathf::Deg2Rad), 0.35f);
        } else {
            EXPECT_LT(Feet().y, 0.35f);
            EXPECT_LT(Feet().z, 2.0f);
        }
    }
}

TEST_F(CharacterControllerTest, StepsOntoALowStepButNotATallOne) {
    struct Case {
        float height;
        bool climbs;
    };
    for (const Case c : {Case{0.3f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.height);
        Load(
            [&](Scene& s) {
                Floor(s);
                // Centred at half its height, the box stands on the floor. With depth 4 around z =
                // 4, its front face is at z = 2.
                Box(s, "step", Vector3(0, c.height * 0.5f, 4), Vector3(4, c.height, 4));
                Character(s, Vector3(0, 0.1f, 0));
            },
            std::to_string(c.height));
        walker->direction = Vec3::forward;
        walker->speed = 3.0f;
        // One second at speed 3 covers 3 units, which takes the feet past z = 2.5 unless the step
        // stops them.
        Step(60);
        if (c.climbs) {
            // On top, within skin width of it (riding over the edge can leave it closer).
            EXPECT_GT(Feet().y, c.height);
            EXPECT_LT(Feet().y, c.height + 0.09f);
            EXPECT_GT(Feet().z, 2.5f);
        } else {
            EXPECT_LT(Feet().y, 0.12f);
            // A blocked capsule stops when its side meets the front face: 2.0 - 0.4 = 1.6, plus
            // 0.01 of slack.
            EXPECT_LT(Feet().z, 2.0f - 0.4f + 0.01f);
        }
    }
}

TEST_F(CharacterControllerTest, SlidesAlongAWallInsteadOfStopping) {
    CharacterController* cc = nullptr;
    Load([&](Scene& s) {
        Floor(s);
        // Centred at z = 2.25 and 0.5 thick, so the near face is at z = 2. The width of 30 keeps
        // the end of the wall out of reach of the slide.
        Box(s, "wall", Vector3(0, 1.5f, 2.25f), Vector3(30, 3, 0.5f));
        cc = &Character(s, Vector3(0, 0.1f, 0));
    });
    // Normalized, so speed 4 splits into about 2.83 along each axis. Unhindered, x would reach
    // 2.83 after 60 steps; the check for 2.3 allows some loss at the wall but not a stop.
    walker->direction = Vec3::Normalized(Vector3(1, 0, 1));
    walker->speed = 4.0f;
    Step(60);
    // Two units of the first second went toward the wall; the rest slid along it.
    EXPECT_GT(Feet().x, 2.3f);
    // The feet must end between 1.5 and 1.6: never nearer to the face than the radius, yet still
    // close to the wall rather than bounced away from it.
    EXPECT_LT(Feet().z, 2.0f - 0.4f);
    EXPECT_GT(Feet().z, 2.0f - 0.4f - 0.1f);
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
}

TEST_F(CharacterControllerTest, CannotBePushedThroughAWallAtAnySpeed) {
    struct Case {
        const char* name;
        Vector3 motion;  // per Move call
        int moves;
    };
    // Each of these moves is longer than the wall's 0.1 thickness, so testing only the end
    // position of a move could miss the wall altogether.
    const Case cases[] = {
        {"one huge move", Vector3(0, 0, 50), 1},
        {"120 units/s for a second", Vector3(0, 0, 2), 60},
        {"diagonal dash", Vector3(7, 0, 7), 20},
        {"downward into the wall's foot", Vector3(0, -3, 3), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterController* cc = nullptr;
        Load(
            [&](Scene& s) {
                // Twenty diagonal dashes of 7 can carry the character 140 units along x. Floor and
                // wall reach 200 to each side, so it can neither fall off nor slip round the end.
                Floor(s, 400.0f);
                Box(s, "wall", Vector3(0, 1.5f, 3), Vector3(400, 3, 0.1f));
                cc = &Character(s, Vector3(0, 0.1f, 0));
                // With the Walker off, the test's own Move calls are the only motion, and no
                // gravity is added during Step().
                walker->SetEnabled(false);
            },
            c.name);
        for (int i = 0; i < c.moves; ++i) {
            cc->Move(c.motion);
            Step();
            // The near face is at 3 - 0.05 = 2.95, so the feet may come no farther than 2.55, with
            // 0.001 for rounding. Checking after every move names the first one that fails.
            ASSERT_LT(Feet().z, 3.0f - 0.05f - 0.4f + 1e-3f) << "move " << i;
            ASSERT_GT(Feet().y, -0.01f) << "move " << i;
        }
    }
}

TEST_F(CharacterControllerTest, ABlockPinningItAgainstAThinWallNeverPushesItThrough) {
    CharacterController* cc = nullptr;
    GameObject* block = nullptr;
    Load([&](Scene& s) {
        Floor(s);
        Box(s, "wall", Vector3(0, 1.5f, 1.0f), Vector3(10, 3, 0.1f));  // near face at z = 0.95
        block = &Box(s, "block", Vector3(0, 1, -1.5f), Vector3(10, 2, 2));  // face at z = -0.5
        cc = &Character(s, Vector3(0, 0.1f, 0.4f));
        walker->SetEnabled(false);
    });
    // The block's face travels 1.5 units, from z = -0.5 to 1.0, and so ends beyond the wall's near
    // face. After 13 steps it is at 0.15, which leaves exactly the 0.8 the capsule needs; from
    // then on the two must overlap something.
    for (int i = 0; i < 30; ++i) {
        block->transform().Translate(Vector3(0, 0, 0.05f), Space::World);
        Step();
        // The block moves by its transform alone, so the controller needs a Move of its own to
        // react to the overlap. The motion is tiny and points down, so it cannot itself carry the
        // character toward the wall.
        cc->Move(Vector3(0, -0.01f, 0));
        // Its centre stays on the near side of the wall, whatever the block does.
        ASSERT_LT(Feet().z, 0.95f) << "step " << i;
    }
}

TEST_F(CharacterControllerTest, RandomDashesInsideARoomNeverLeaveItOrSinkIntoAWall) {
    // Long walls, a pillar and a low block: grazing slides, corners, creases and steps.
    CharacterController* cc = nullptr;
    Load([&](Scene& s) {
        // Larger than the 60 unit room, so there is floor under every wall.
        Floor(s, 80.0f);
        Box(s, "north", Vector3(0, 1.5f, 30), Vector3(60, 3, 0.2f));
        Box(s, "south", Vector3(0, 1.5f, -30), Vector3(60, 3, 0.2f));
        Box(s, "east", Vector3(30, 1.5f, 0), Vector3(0.2f, 3, 60));
        Box(s, "west", Vector3(-30, 1.5f, 0), Vector3(0.2f, 3, 60));
        Box(s, "pillar", Vector3(5, 1.5f, 5), Vector3(1, 3, 1)).transform().SetRotation(Quat::Euler(0, 30, 0));
        Box(s, "block", Vector3(-8, 0.2f, -6), Vector3(3, 0.4f, 3));
        cc = &Character(s, Vector3(0, 0.1f, 0));
        walker->SetEnabled(false);
    });
    // A fixed seed repeats the same 400 dashes on each run, so the move number in a failure
    // message can be reproduced.
    Random::InitState(7);
    // Wall centre at 30, less half its 0.2 thickness and the 0.4 radius: the feet may reach 29.5
    // on either side.
    const float limit = 30.0f - 0.1f - 0.4f + 1e-3f;
    for (int i = 0; i < 400; ++i) {
        const float angle = Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
        const float length = Random::Range(0.05f, 12.0f);
        // Cosine and sine give a level direction of length 1, which `length` scales. The downward
        // 0.5 brings the character back to the floor after it has climbed the low block.
        cc->Move(Vector3(std::cos(angle), 0, std::sin(angle)) * length + Vector3(0, -0.5f, 0));
        const Vector3 p = Feet();
        ASSERT_LT(std::fabs(p.x), limit) << "move " << i;
        ASSERT_LT(std::fabs(p.z), limit) << "move " << i;
        ASSERT_GT(p.y, -1e-3f) << "move " << i;
        // The probe is 0.01 thinner than the capsule, so touching a surface does not count as
        // sinking into it. The controller is a collider too and shows up in its own query, so it
        // is the one result allowed.
        for (Collider* c : Physics::OverlapCapsule(cc->bottomSphereCenter(), cc->topSphereCenter(), cc->radius() - 0.01f)) {
            ASSERT_EQ(c, cc) << "move " << i << " overlaps " << c->gameObject().name();
        }
    }
}

TEST_F(CharacterControllerTest, ACrouchedCharacterUnderALowCeilingFindsItWhenCheckingToStand) {
    CharacterController* cc = nullptr;
    Load([&](Scene& s) {
        Floor(s);
        // The underside is at 1.35 - 0.15 = 1.2, room enough for a height of 0.9 but not for 1.8.
        // The ceiling ends at z = 2.
        Box(s, "ceiling", Vector3(0, 1.35f, 0), Vector3(4, 0.3f, 4));
        cc = &Character(s, Vector3(0, 0.1f, 0));
        // A layer of its own lets the queries below leave the character out or look for nothing
        // else.
        cc->gameObject().SetLayer(8);
        cc->SetHeight(0.9f);
        // The centre has to follow the height: left at 0.9, the shorter capsule would hang 0.45
        // above the feet.
        cc->SetCenter(Vector3(0, 0.45f, 0));
    });
    Step(10);
    ASSERT_TRUE(walker->groundedFrames > 0);
    // Places a capsule of standing size, 1.8 high, at the current feet without changing the
    // controller. Its end spheres are centred one radius inside each end, at 0.4 and 1.4. The
    // crouched controller lies within that space and is filtered out by pointer.
    auto standingBlockers = [&]() {
        const Vector3 feet = Feet();
        std::vector<std::string> names;
        for (Collider* c : Physics::OverlapCapsule(feet + Vec3::up * cc->radius(), feet + Vec3::up * (1.8f - cc->radius()),
                                                   cc->radius(), Physics::AllLayers, QueryTriggerInteraction::Ignore)) {
            if (c != cc) names.push_back(c->gameObject().name());
        }
        return names;
    };
    EXPECT_EQ(standingBlockers(), (std::vector<std::string>{"ceiling"}));
    // The same standing capsule again, but here the character is kept out by the mask instead of
    // by comparing pointers.
    EXPECT_TRUE(Physics::CheckCapsule(Feet() + Vec3::up * 0.4f, Feet() + Vec3::up * 1.4f, 0.4f, ~LayerMask::Bit(8)));
    // The crouched capsule's top is below the ceiling: a ray down from just under it finds the character.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1.15f, 0), -Vec3::up, hit, 2.0f, LayerMask::Bit(8)));
    EXPECT_NEAR(hit.point.y, Feet().y + 0.9f, 0.01f);

    walker->direction = Vec3::forward;
    walker->speed = 3.0f;
    Step(60);
    // Past 2.5 the whole capsule, 0.4 in radius, is clear of the ceiling's edge at z = 2, so
    // nothing is left to block standing.
    EXPECT_GT(Feet().z, 2.5f);
    EXPECT_TRUE(standingBlockers().empty());
    EXPECT_FALSE(Physics::CheckCapsule(Feet() + Vec3::up * 0.4f, Feet() + Vec3::up * 1.4f, 0.4f, ~LayerMask::Bit(8)));
}

TEST_F(CharacterControllerTest, OverlapRecoveryPushesTheCapsuleOutOfABoxItWasPlacedIn) {
    CharacterController* cc = nullptr;
    Load([&](Scene& s) {
        Floor(s);
        Box(s, "crate", Vector3(0.6f, 1, 0), Vector3(1, 2, 1));  // its face at x = 0.1, 0.3 into the capsule
        cc = &Character(s, Vector3(0, 0.1f, 0));
        walker->SetEnabled(false);
    });
    cc->SetEnableOverlapRecovery(false);
    cc->Move(Vector3(0, -0.01f, 0));
    EXPECT_GT(Feet().x, -0.1f) << "no recovery when it is off";
    // Scene and motion are as before and only the switch differs, so the sideways shift can come
    // from nothing but recovery.
    cc->SetEnableOverlapRecovery(true);
    cc->Move(Vector3(0, -0.01f, 0));
    // Out of the crate means the feet are at x = 0.1 - 0.4 = -0.3 or less. The lower bound of
    // -0.35 shows it was moved no farther than needed.
    EXPECT_LT(Feet().x, 0.1f - 0.4f + 1e-3f);
    EXPECT_GT(Feet().x, 0.1f - 0.4f - 0.05f);
}

TEST_F(CharacterControllerTest, IgnoresTriggersItsOwnCollidersAndIgnoredLayers) {
    CharacterController* cc = nullptr;
    Physics::IgnoreLayerCollision(8, 9);
    Load([&](Scene& s) {
        Floor(s);
        Box(s, "zone", Vector3(0, 1, 2), Vector3(4, 2, 0.5f), 0, true);
        Box(s, "ghost wall", Vector3(0, 1, 4), Vector3(4, 2, 0.5f), 9);
        Box(s, "wall", Vector3(0, 1, 6), Vector3(4, 2, 0.5f));
        cc = &Character(s, Vector3(0, 0.1f, 0));
        cc->gameObject().SetLayer(8);
        // A child collider 1 unit wide surrounds the 0.8 wide capsule, so the character could not
        // move at all if its own children blocked it.
        GameObject& hitbox = s.CreateGameObject("hitbox", &cc->transform());
        hitbox.AddComponent<BoxCollider>(Vector3(1, 2, 1), Vector3(0, 1, 0));
        walker->SetEnabled(false);
    });
    // One move of 10 meets the trigger at z = 2, the ignored layer at z = 4 and the solid wall at
    // z = 6 in turn. Stopping near 5.35, less the skin width, proves that the first two were
    // passed and the third was not.
    cc->Move(Vector3(0, 0, 10));
    EXPECT_NEAR(Feet().z, 6.0f - 0.25f - 0.4f - cc->skinWidth(), 0.01f);
}

}  // namespace
}  // namespace hf::testing
