/*
 * Steps rigid bodies through falls, pushes, teleports and collisions and compares position,
 * velocity and recorded contacts with simple mechanics at 60 steps a second. A test fills its
 * object pointers in the Load() callback, changes bodies between steps and reads the outcome after
 * Step(). Contact tests attach ContactJournal to the objects involved, and CountOf() then counts
 * the lines these wrote to the fixture's journal.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/PhysicsFixture.h"

namespace hf::testing {
namespace {

class RigidbodyTest : public PhysicsFixture {
protected:
    // Compares whole lines, so "crate CollisionEnter floor" and "floor CollisionEnter crate" are
    // counted apart.
    int CountOf(const std::string& line) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), line));
    }
};

// A dynamic cube of side 1, so at rest on the floor its centre is at y = 0.5.
GameObject& Crate(Scene& s, const Vector3& position) {
    GameObject& go = Box(s, "crate", position, Vector3(1, 1, 1));
    go.AddComponent<Rigidbody>();
    return go;
}

TEST_F(RigidbodyTest, ADynamicBodyFallsLandsAndReportsWhatItLandedOn) {
    GameObject* crate = nullptr;
    ContactJournal* crateLog = nullptr;
    Load([&](Scene& s) {
        Floor(s).AddComponent<ContactJournal>(journal);
        crate = &Crate(s, Vector3(0, 3, 0));
        crateLog = &crate->AddComponent<ContactJournal>(journal);
    });
    Step(20);
    // Half g t² after a third of a second, give or take a step.
    EXPECT_NEAR(crate->transform().position().y, 3.0f - 0.5f * 9.81f / 9.0f, 0.05f) << "falls under gravity";
    // After a fall of about 0.55 the crate's underside is still near y = 1.95, so no contact may
    // have been reported yet.
    EXPECT_EQ(CountOf("crate CollisionEnter floor"), 0);
    Step(100);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f) << "rests on the floor";
    EXPECT_NEAR(crate->GetComponent<Rigidbody>()->velocity().y, 0.0f, 0.05f);
    EXPECT_EQ(CountOf("crate CollisionEnter floor"), 1);
    EXPECT_EQ(CountOf("floor CollisionEnter crate"), 1);
    // Enter comes once for the landing, while stay repeats as the crate goes on resting.
    EXPECT_GT(CountOf("crate CollisionStay floor"), 10);

    const Collision& hit = crateLog->lastEnter;
    EXPECT_EQ(hit.gameObject->name(), "floor");
    EXPECT_TRUE(hit.gameObject->CompareTag("Ground"));
    // The floor has a collider but no Rigidbody.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Without at least one contact the loop below would check nothing.
    ASSERT_GT(hit.contactCount(), 0);
    for (const ContactPoint& p : hit.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "points from the floor toward the crate";
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        EXPECT_EQ(p.otherCollider, hit.collider);
    }
    // Dropped from 2.5 units above its resting place: about sqrt(2 g h) on impact.
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 2.5f), 0.6f);
    EXPECT_GT(hit.impulse.y, 0.0f);
}

TEST_F(RigidbodyTest, IgnoringALayerPairLetsARestingBodyFallThroughAndRestoringItCatchesTheNext) {
    GameObject* crate = nullptr;
    Load([&](Scene& s) {
        Floor(s).SetLayer(9);
        crate = &Crate(s, Vector3(0, 0.6f, 0));
        crate->SetLayer(8);
    });
    Step(60);
    // The crate must be at rest before the layer pair changes, since the point is that a body
    // already lying there lets go.
    ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
    Physics::IgnoreLayerCollision(8, 9);
    Step(60);
    EXPECT_LT(crate->transform().position().y, -1.0f);
    Physics::IgnoreLayerCollision(8, 9, false);
    GameObject& next = Crate(scene(), Vector3(3, 2, 0));
    next.SetLayer(8);
    // A drop of 1.5 takes about 0.55 s, or 33 steps, which leaves the rest of the 90 for settling.
    Step(90);
    EXPECT_NEAR(next.transform().position().y, 0.5f, 0.03f);
    // A body moved onto an ignored layer falls too.
    Physics::IgnoreLayerCollision(10, 9);
    // Layers 8 and 9 collide again by now, so only the change to layer 10 can make this crate
    // fall.
    next.SetLayer(10);
    Step(60);
    EXPECT_LT(next.transform().position().y, -1.0f);
}

TEST_F(RigidbodyTest, KinematicBodiesStayPutUntilSwitchedToDynamicAndBack) {
    GameObject* crate = nullptr;
    Load([&](Scene& s) {
        Floor(s);
        crate = &Crate(s, Vector3(0, 5, 0));
        crate->GetComponent<Rigidbody>()->SetIsKinematic(true);
    });
    Step(30);
    EXPECT_FLOAT_EQ(crate->transform().position().y, 5.0f);
    Rigidbody& rb = *crate->GetComponent<Rigidbody>();
    rb.SetIsKinematic(false);
    Step(20);
    // Twenty steps of free fall take it down by about 0.55, from 5 to 4.45. The height is kept so
    // that the final check can show the crate stopped right there.
    const float falling = crate->transform().position().y;
    EXPECT_LT(falling, 4.5f);
    rb.SetIsKinematic(true);
    // Clears the speed the body had gained in its fall.
    rb.SetVelocity(Vector3(0));
    Step(20);
    EXPECT_FLOAT_EQ(crate->transform().position().y, falling);
}

TEST_F(RigidbodyTest, ImpulsesForcesAndGravityChangeVelocityByTheirMode) {
    struct Case {
        const char* name;
        ForceMode mode;
        float mass;
        float push;
        float expectedSpeed;  // along x after one step
    };
    // With a step of 1/60 s: an impulse gives 10 / 2 = 5, a velocity change gives 10 as it stands,
    // a force gives 120 / 2 / 60 = 1 and an acceleration gives 60 / 60 = 1.
    const Case cases[] = {
        {"impulse divides by mass", ForceMode::Impulse, 2.0f, 10.0f, 5.0f},
        {"velocity change ignores mass", ForceMode::VelocityChange, 2.0f, 10.0f, 10.0f},
        {"force acts over the step", ForceMode::Force, 2.0f, 120.0f, 1.0f},
        {"acceleration ignores mass", ForceMode::Acceleration, 4.0f, 60.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* ball = nullptr;
        Load(
            [&](Scene& s) {
                ball = &Sphere(s, "ball", Vector3(0, 10, 0), 0.5f);
                // With gravity off, the push is the only thing that changes the velocity, and y
                // must stay at zero.
                ball->AddComponent<Rigidbody>().SetUseGravity(false);
            },
            c.name);
        Rigidbody& rb = *ball->GetComponent<Rigidbody>();
        rb.SetMass(c.mass);
        rb.AddForce(Vector3(c.push, 0, 0), c.mode);
        Step();
        EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-3f);
        EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-5f) << "gravity is off";
    }
}

TEST_F(RigidbodyTest, FrozenRotationKeepsAnUnevenlyLandingBodyUpright) {
    GameObject* free = nullptr;
    GameObject* frozen = nullptr;
    Load([&](Scene& s) {
        Floor(s);
        Box(s, "ledge", Vector3(0, 0.5f, 0), Vector3(1, 1, 10));
        Box(s, "ledge2", Vector3(10, 0.5f, 0), Vector3(1, 1, 10));
        // Each bar lands with one end on a ledge and tips over unless its rotation is frozen.
        free = &Box(s, "free", Vector3(1.5f, 3, 0), Vector3(4, 0.5f, 0.5f));
        free->AddComponent<Rigidbody>();
        frozen = &Box(s, "frozen", Vector3(11.5f, 3, 0), Vector3(4, 0.5f, 0.5f));
        frozen->AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
    });
    Step(180);
    EXPECT_GT(Quat::Angle(free->transform().rotation(), Quat::identity), 5.0f);
    EXPECT_LT(Quat::Angle(frozen->transform().rotation(), Quat::identity), 0.01f);
}

TEST_F(RigidbodyTest, MovingADynamicBodyByHandTeleportsItAndKeepsItsVelocity) {
    GameObject* ball = nullptr;
    Load([&](Scene& s) {
        ball = &Sphere(s, "ball", Vector3(0, 10, 0), 0.5f);
        ball->AddComponent<Rigidbody>().SetUseGravity(false);
    });
    Rigidbody& rb = *ball->GetComponent<Rigidbody>();
    rb.SetVelocity(Vector3(6, 0, 0));
    Step();
    ball->transform().SetPosition(Vector3(100, 10, 0));
    Step();
    // The step after the teleport adds 6 / 60 = 0.1 to the new position. The jump of almost 100
    // units must not be turned into speed, so the velocity stays at 6.
    EXPECT_NEAR(ball->transform().position().x, 100.1f, 1e-3f);
    EXPECT_NEAR(rb.velocity().x, 6.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ABodyWithOnlyATriggerFallsThroughTheFloorAndFeelsItAsATrigger) {
    GameObject* bag = nullptr;
    Load([&](Scene& s) {
        Floor(s);
        // This trigger is the bag's one collider, so nothing solid can hold it up.
        bag = &Box(s, "bag", Vector3(0, 2, 0), Vector3(0.3f, 0.3f, 0.3f), 0, true);
        bag->AddComponent<Rigidbody>();
        bag->GetComponent<BoxCollider>()->SetFastMover(true);
        bag->AddComponent<ContactJournal>(journal);
    });
    Step(120);
    EXPECT_LT(bag->transform().position().y, -2.0f);
    // Falling through the 1 unit thick floor takes several steps, yet the entry is reported once.
    EXPECT_EQ(CountOf("bag TriggerEnter floor"), 1);
    EXPECT_EQ(CountOf("bag CollisionEnter floor"), 0);
}

TEST_F(RigidbodyTest, DynamicBodiesBounceOffEachOtherAndBothHear) {
    Load([&](Scene& s) {
        GameObject& a = Sphere(s, "a", Vector3(-2, 5, 0), 0.5f);
        a.AddComponent<Rigidbody>().SetUseGravity(false);
        a.AddComponent<ContactJournal>(journal);
        GameObject& b = Sphere(s, "b", Vector3(2, 5, 0), 0.5f);
        b.AddComponent<Rigidbody>().SetUseGravity(false);
        b.AddComponent<ContactJournal>(journal);
    });
    auto* a = scene().Find("a");
    // The surfaces are 4 - 0.5 - 0.5 = 3 apart, so at speed 6 they meet after half a second, or 30
    // steps. The other 30 show how they move afterwards.
    a->GetComponent<Rigidbody>()->SetVelocity(Vector3(6, 0, 0));
    Step(60);
    EXPECT_EQ(CountOf("a CollisionEnter b"), 1);
    EXPECT_EQ(CountOf("b CollisionEnter a"), 1);
    // Without bounciness they share the momentum and travel on together.
    EXPECT_NEAR(scene().Find("b")->GetComponent<Rigidbody>()->velocity().x, 3.0f, 0.2f);
    EXPECT_NEAR(a->GetComponent<Rigidbody>()->velocity().x, 3.0f, 0.2f);
}

}  // namespace
}  // namespace hf::testing
