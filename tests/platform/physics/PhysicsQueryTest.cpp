/*
 * Checks the physics queries (rays, sphere and capsule casts, overlaps) against small scenes whose
 * distances can be worked out by hand. Each test loads a scene through the fixture, adds colliders
 * with Box or Sphere, and queries through the static Physics functions. Queries see colliders as
 * of the last step or explicit sync, so tests that move an object must call Step or SyncTransforms
 * before they expect the new place. Later tests cover ties, crowded worlds, non-finite positions,
 * degenerate input and very large boxes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsFixture.h"

namespace hf::testing {
namespace {

class PhysicsQueryTest : public PhysicsFixture {};

// Two walls across +Z: "near" on layer 8 at z = 5, "far" on layer 9 at z = 10, each 1 thick.
void TwoWalls(Scene& s) {
    // The faces towards the origin are at z = 5 - 0.5 = 4.5 and z = 10 - 0.5 = 9.5, the distances
    // the mask cases expect.
    Box(s, "near", Vector3(0, 0, 5), Vector3(4, 4, 1), 8);
    Box(s, "far", Vector3(0, 0, 10), Vector3(4, 4, 1), 9);
}

// One query and its outcome; `distance` is only read when `expected` names a collider.
struct MaskCase {
    const char* name;
    LayerMaskBits mask;
    float maxDistance;
    const char* expected;  // nullptr: no hit
    float distance;
};

TEST_F(PhysicsQueryTest, RayReportsTheNearestColliderTheMaskAndDistanceAllow) {
    Load(TwoWalls);
    // The limits lie on either side of a face: 4.0 ends before the near wall at 4.5, while 9.6
    // just reaches the far one at 9.5.
    const MaskCase cases[] = {
        {"everything", LayerMask::Everything, kInfiniteDistance, "near", 4.5f},
        {"far layer only", LayerMask::Bit(9), kInfiniteDistance, "far", 9.5f},
        {"near layer only", LayerMask::Bit(8), kInfiniteDistance, "near", 4.5f},
        {"no layer", LayerMask::Nothing, kInfiniteDistance, nullptr, 0.0f},
        {"too short", LayerMask::Everything, 4.0f, nullptr, 0.0f},
        {"just long enough", LayerMask::Bit(9), 9.6f, "far", 9.5f},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction has length 2 on purpose: distances must come out in world units, 4.5 and
        // not 2.25, so the query has to normalize it.
        const bool found = Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 2), hit, c.maxDistance, c.mask);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.gameObject->name(), c.expected);
        EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<Collider>());
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along +Z, so the hit point's z equals the
        // distance.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
}

TEST_F(PhysicsQueryTest, DefaultLayersSkipIgnoreRaycastButAnExplicitMaskReachesIt) {
    // Layer 2 is left out of the default mask, so the same ray misses without a mask and hits with
    // Everything.
    Load([](Scene& s) { Box(s, "cloud", Vector3(0, 0, 5), Vector3(2, 2, 1), 2); });
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1)));
    EXPECT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), kInfiniteDistance, LayerMask::Everything));
}

TEST_F(PhysicsQueryTest, TriggersCountOnlyWhenTheQueryOrTheGlobalDefaultSaysSo) {
    Load([](Scene& s) {
        // The trailing `true` makes the zone a trigger. It stands in front of the wall, so the
        // name of the hit tells whether triggers were counted.
        Box(s, "zone", Vector3(0, 0, 3), Vector3(2, 2, 1), 0, true);
        Box(s, "wall", Vector3(0, 0, 6), Vector3(2, 2, 1));
    });
    struct Case {
        QueryTriggerInteraction mode;
        bool globalHitsTriggers;
        const char* expected;
    };
    // The explicit modes are paired with the opposite global setting, which shows that they
    // override it; UseGlobal is tried with both.
    const Case cases[] = {
        {QueryTriggerInteraction::Ignore, true, "wall"},
        {QueryTriggerInteraction::Collide, false, "zone"},
        {QueryTriggerInteraction::UseGlobal, true, "zone"},
        {QueryTriggerInteraction::UseGlobal, false, "wall"},
    };
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, kInfiniteDistance, LayerMask::Everything, c.mode));
        EXPECT_EQ(hit.gameObject->name(), c.expected) << static_cast<int>(c.mode) << " global " << c.globalHitsTriggers;
    }
}

TEST_F(PhysicsQueryTest, RayStartingInsideAColliderPassesThroughIt) {
    Load([](Scene& s) {
        // This box spans -1 to 1 on each axis, so the ray starts at its centre and must not report
        // it.
        Box(s, "self", Vector3(0), Vector3(2, 2, 2));
        Box(s, "target", Vector3(0, 0, 5), Vector3(2, 2, 1));
    });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject->name(), "target");
}

TEST_F(PhysicsQueryTest, UnlimitedRayReachesAFarColliderAndAllHitsComeSorted) {
    Load([](Scene& s) {
        // The farther box is added first, so a list in creation order would fail the sorting
        // check. The box at x = 10 reaches only down to x = 9 and is missed.
        Box(s, "far", Vector3(0, 0, 500), Vector3(2, 2, 2));
        Box(s, "mid", Vector3(0, 0, 50), Vector3(2, 2, 2));
        Box(s, "aside", Vector3(10, 0, 20), Vector3(2, 2, 2));
    });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, kInfiniteDistance, LayerMask::Everything));
    EXPECT_EQ(hit.gameObject->name(), "mid");
    const auto all = Physics::RaycastAll(Vector3(0), Vector3(0, 0, 1));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject->name(), "mid");
    EXPECT_EQ(all[1].gameObject->name(), "far");
    // The far box is 2 deep, so its face is at 500 - 1.
    EXPECT_NEAR(all[1].distance, 499.0f, 1e-2f);
}

// A crowd off to the side: in a world this full a closest-hit ray walks in short reaches first.
void CrowdAside(Scene& s) {
    // Lays the boxes out in 20 rows of 30, spaced 2 apart: box 31 stands at x = 52, z = 2. The
    // closest faces are at x = 49.5, so a ray along the z axis from the origin never meets one.
    for (int i = 0; i < 600; ++i) Box(s, "aside", Vector3(50.0f + 2.0f * static_cast<float>(i % 30), 0, 2.0f * static_cast<float>(i / 30)), Vector3(1, 1, 1));
}

// A closest-hit ray walks the world in short reaches first; whatever the layout, it must find
// what the full list of hits finds first, ties going to the older collider as they do there.
TEST_F(PhysicsQueryTest, ClosestHitIsTheFirstOfAllHitsAcrossShortAndLongReaches) {
    // `build` is a plain function pointer, so the scene lambdas in the table cannot capture
    // anything.
    struct Case {
        const char* name;
        void (*build)(Scene&);
        const char* expected;
        float distance;
    };
    const Case cases[] = {
        {"inside the first reach", [](Scene& s) {
             // The farther box is created first here and in the next two cases, so picking the
             // oldest collider would give the wrong answer.
             Box(s, "far", Vector3(0, 0, 20), Vector3(2, 2, 1));
             Box(s, "near", Vector3(0, 0, 3), Vector3(2, 2, 1));
         }, "near", 2.5f},
        {"just past a reach", [](Scene& s) {
             // The thin box's face is at 8.3 - 0.1 = 8.2.
             Box(s, "far", Vector3(0, 0, 100), Vector3(2, 2, 1));
             Box(s, "past", Vector3(0, 0, 8.3f), Vector3(2, 2, 0.2f));
         }, "past", 8.2f},
        {"beyond the last short reach", [](Scene& s) {
             Box(s, "farther", Vector3(0, 0, 300), Vector3(2, 2, 1));
             Box(s, "far", Vector3(0, 0, 200), Vector3(2, 2, 1));
         }, "far", 199.5f},
        // A box turned 45 degrees: its bounds start well before its face, so the first walk
        // sees it, yet a box behind those bounds' start but before the face is nearer.
        {"bounds entered early, face beyond a nearer box", [](Scene& s) {
             // Turned by 45 degrees, the slab's bounds start near z = 12 - (6 + 0.25) * 0.707 =
             // 7.58, but its face crosses the ray only at about 12 - 0.25 / 0.707 = 11.65. The
             // box's face at 8.5 lies between the two.
             GameObject& slab = Box(s, "slab", Vector3(0, 0, 12), Vector3(12, 4, 0.5f));
             slab.transform().SetRotation(Quat::Euler(Vector3(0, 45, 0)));
             Box(s, "box", Vector3(0, 0, 9), Vector3(2, 2, 1));
         }, "box", 8.5f},
        {"a tie goes to the older collider", [](Scene& s) {
             // Both boxes fill the same space, so only their age can decide which is reported.
             Box(s, "first", Vector3(0, 0, 40), Vector3(2, 2, 1));
             Box(s, "second", Vector3(0, 0, 40), Vector3(2, 2, 1));
         }, "first", 39.5f},
        {"a big box spanning the reaches", [](Scene& s) {
             // The box is 100 deep around z = 60, so it runs from 10 to 110 and ends before the
             // one behind it.
             Box(s, "hall", Vector3(0, 0, 60), Vector3(4, 4, 100));
             Box(s, "beyond", Vector3(0, 0, 115), Vector3(2, 2, 1));
         }, "hall", 10.0f},
    };
    for (const Case& c : cases) {
      // Each layout runs alone and with 600 more colliders, so that both ways of walking the world
      // give the same answer.
      for (const bool crowded : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + (crowded ? ", crowded world" : ""));
        Load([&](Scene& s) {
            c.build(s);
            // The crowd is added after the layout, which keeps the tested colliders the older
            // ones.
            if (crowded) CrowdAside(s);
        });
        RaycastHit hit;
        // The limit of 350 takes in the farthest box, whose face is at 299.5. RaycastAll below
        // gets the same limit and mask, or the two results could not be compared.
        ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, 350.0f, LayerMask::Everything));
        const auto all = Physics::RaycastAll(Vector3(0), Vector3(0, 0, 1), 350.0f, LayerMask::Everything);
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(hit.gameObject->name(), c.expected);
        // Compares the objects themselves, not only their names.
        EXPECT_EQ(hit.gameObject, all.front().gameObject);
        EXPECT_FLOAT_EQ(hit.distance, all.front().distance);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
      }
    }
}

TEST_F(PhysicsQueryTest, MovedAndDisabledCollidersAreSeenWhereTheLastStepLeftThem) {
    GameObject* box = nullptr;
    Load([&](Scene& s) { box = &Box(s, "box", Vector3(0, 0, 5), Vector3(2, 2, 1)); });
    // Only the transform moves here; the physics world still holds the box at z = 5, with its face
    // at 4.5.
    box->transform().SetPosition(Vector3(0, 0, 8));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f) << "not synced before the step";
    Step();
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    box->transform().SetPosition(Vector3(0, 0, 3));
    // A sync alone brings the new position into the physics world, without a simulation step.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // Unlike a move, disabling a collider takes effect on the next query, with no step in between.
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1)));
    // Enabled again first, so that the next miss can only come from the inactive object.
    box->GetComponent<BoxCollider>()->SetEnabled(true);
    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1)));
}

TEST_F(PhysicsQueryTest, ScaleAndCentreShapeTheCollider) {
    GameObject* box = nullptr;
    Load([&](Scene& s) {
        box = &Box(s, "box", Vector3(0, 0, 10), Vector3(1, 1, 1));
        box->transform().SetLocalScale(Vector3(1, 1, 4));
        // The centre is given in local units and scaled with the object: -0.5 * 4 = -2.
        box->GetComponent<BoxCollider>()->SetCenter(Vector3(0, 0, -0.5f));
    });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    // Scaled to 4 deep, centred 2 units nearer: front face at 10 - 2 - 2.
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
}

TEST_F(PhysicsQueryTest, RaysMeetRotatedBoxesSpheresAndCapsulesOnTheirSurfaces) {
    Load([](Scene& s) {
        // A 2 × 2 × 2 box turned 45 degrees about Y: its edge faces the ray, sqrt(2) from its centre.
        Box(s, "diamond", Vector3(0, 0, 10), Vector3(2, 2, 2)).transform().SetRotation(Quat::Euler(0, 45, 0));
        // The ray at y = 0.9 meets this ball sqrt(1.5 * 1.5 - 0.9 * 0.9) = 1.2 from its centre
        // plane, at z = 11.2. Coming from z = 20 that is 8.8, and the normal is (0, 0.9, 1.2) /
        // 1.5.
        Sphere(s, "ball", Vector3(5, 0, 10), 1.5f);
        GameObject& pill = s.CreateGameObject("pill");
        pill.transform().SetPosition(Vector3(-5, 0, 10));
        // The height of 3 includes the round ends, so the pill reaches from x = -6.5 to -3.5. Its
        // straight part runs from -6 to -4, where a ray from above meets the top at y = 0.5.
        pill.AddComponent<CapsuleCollider>(0.5f, 3.0f, 0);  // lying along X
    });
    struct Case {
        Vector3 origin, direction;
        const char* name;
        float distance;
        Vector3 normal;
    };
    // Each component of a unit normal at 45 degrees, about 0.7071.
    const float r2 = std::sqrt(0.5f);
    // At x = 0.5 the diamond's slanted face lies 0.5 behind its front edge, hence 10 - sqrt(2) +
    // 0.5.
    const Case cases[] = {
        {Vector3(0.5f, 0, 0), Vector3(0, 0, 1), "diamond", 10.0f - std::sqrt(2.0f) + 0.5f, Vector3(r2, 0, -r2)},
        {Vector3(0, 5, 10), Vector3(0, -1, 0), "diamond", 4.0f, Vector3(0, 1, 0)},
        {Vector3(5, 0, 0), Vector3(0, 0, 1), "ball", 8.5f, Vector3(0, 0, -1)},
        {Vector3(5, 0.9f, 20), Vector3(0, 0, -1), "ball", 10.0f - 1.2f, Vector3(0, 0.6f, 0.8f)},
        {Vector3(-20, 0, 10), Vector3(1, 0, 0), "pill", 20.0f - 6.5f, Vector3(-1, 0, 0)},
        {Vector3(-5.5f, 3, 10), Vector3(0, -1, 0), "pill", 2.5f, Vector3(0, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
        EXPECT_EQ(hit.gameObject->name(), c.name);
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        // The dot product of two unit vectors is 1 only when they point the same way, so this
        // checks the whole normal at once.
        EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1.0f, 1e-3f);
        // Point, distance and direction must agree with each other, not only with the table.
        EXPECT_NEAR(Vec3::Distance(hit.point, c.origin + Vec3::Normalized(c.direction) * hit.distance), 0.0f, 1e-3f);
    }
}

TEST_F(PhysicsQueryTest, SphereCastStopsAtTheSurfaceAndIgnoresWhatItStartsIn) {
    Load([](Scene& s) {
        Box(s, "start", Vector3(0), Vector3(1, 1, 1));
        Box(s, "wall", Vector3(0, 0, 10), Vector3(4, 4, 0.2f));
    });
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.5f, Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject->name(), "wall");
    // The distance is how far the sphere's centre travels: the wall's face is at 9.9, and the
    // centre stops one radius short of it, at 9.4.
    EXPECT_NEAR(hit.distance, 10.0f - 0.1f - 0.5f, 2e-3f);
    const auto all = Physics::SphereCastAll(Vector3(0), 0.5f, Vector3(0, 0, 1));
    // The full list does include the collider the sphere starts in, at distance 0, whereas the
    // closest-hit cast leaves it out.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject->name(), "start");
    EXPECT_FLOAT_EQ(all[0].distance, 0.0f);
    EXPECT_EQ(all[1].gameObject->name(), "wall");
}

TEST_F(PhysicsQueryTest, CapsuleCastMissesAGapTheRayWouldMissButASphereWouldNot) {
    // Two pillars with a 1-unit gap at x = 0; a capsule of radius 0.4 fits, 0.6 does not.
    Load([](Scene& s) {
        // The pillars' inner faces are at x = -1.5 + 1 = -0.5 and x = 1.5 - 1 = 0.5, and both span
        // y from 0 to 2, covering the capsule's straight part.
        Box(s, "left", Vector3(-1.5f, 1, 5), Vector3(2, 2, 1));
        Box(s, "right", Vector3(1.5f, 1, 5), Vector3(2, 2, 1));
    });
    RaycastHit hit;
    EXPECT_FALSE(Physics::CapsuleCast(Vector3(0, 0.5f, 0), Vector3(0, 1.5f, 0), 0.4f, Vector3(0, 0, 1), hit, 20.0f));
    ASSERT_TRUE(Physics::CapsuleCast(Vector3(0, 0.5f, 0), Vector3(0, 1.5f, 0), 0.6f, Vector3(0, 0, 1), hit, 20.0f));
    // The wider capsule catches the front edges at x = 0.5 and -0.5. Its round side is there
    // sqrt(0.36 - 0.25) = 0.33 ahead of its axis, so it stops at about 4.5 - 0.33 = 4.17.
    EXPECT_NEAR(hit.distance, 4.5f - std::sqrt(0.6f * 0.6f - 0.5f * 0.5f), 0.02f);
}

TEST_F(PhysicsQueryTest, OverlapsListEveryColliderTouchingTheShape) {
    Load([](Scene& s) {
        Box(s, "a", Vector3(0), Vector3(1, 1, 1));
        // A trigger reaching from x = 0.7 to 1.7. The query sphere spans 0.3 to 0.9, so it touches
        // this one and the box ending at 0.5.
        Sphere(s, "b", Vector3(1.2f, 0, 0), 0.5f, true);
        Box(s, "c", Vector3(5, 0, 0), Vector3(1, 1, 1));
    });
    // Keeps the order of the result, so the comparisons below also fix the order in which
    // colliders are listed.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0.6f, 0, 0), 0.3f)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0.6f, 0, 0), 0.3f, LayerMask::Everything, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"a"}));
    EXPECT_EQ(names(Physics::OverlapCapsule(Vector3(0, 0, 0), Vector3(5, 0, 0), 0.1f)),
              (std::vector<std::string>{"a", "b", "c"}));
    // The capsule's underside is at y = 2.5, well above colliders that end at y = 0.5.
    EXPECT_FALSE(Physics::CheckCapsule(Vector3(0, 3, 0), Vector3(5, 3, 0), 0.5f));
    // The second argument holds half sizes: the query box spans y from 0.4 to 1.4 and dips into
    // the collider's top at 0.5. Read as full sizes, it would start at 0.65 and miss.
    EXPECT_EQ(names(Physics::OverlapBox(Vector3(5, 0.9f, 0), Vector3(0.5f, 0.5f, 0.5f))), (std::vector<std::string>{"c"}));
}

TEST_F(PhysicsQueryTest, AColliderMovedToANonFinitePlaceIsReportedOnceAndLeftWhereItWas) {
    GameObject* lost = nullptr;
    Load([&](Scene& s) {
        lost = &Box(s, "lost", Vector3(0, 0, 5), Vector3(1, 1, 1));
        Box(s, "other", Vector3(3, 0, 5), Vector3(1, 1, 1));
    });
    LogCapture log;
    lost->transform().SetPosition(Vector3(std::nanf(""), 0, 0));
    Step(3);
    // A different bad position while the collider is still lost must not bring a second report.
    lost->transform().SetPosition(Vector3(0, std::numeric_limits<float>::infinity(), 0));
    Step();
    EXPECT_EQ(log.Count("Collider 'lost' is at a non-finite position", LogLevel::Error), 1);
    // The lost collider still blocks rays at its last finite place, and the next line shows that
    // its neighbour is unaffected.
    EXPECT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1)));
    EXPECT_TRUE(Physics::Raycast(Vector3(3, 0, 0), Vector3(0, 0, 1)));
    // Non-finite query input finds nothing, even though the scene has colliders to hit.
    EXPECT_FALSE(Physics::Raycast(Vector3(std::nanf(""), 0, 0), Vector3(0, 0, 1)));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, std::nanf(""), 0), 1.0f).empty());
    // A finite position ends the lost state: after the next step the collider follows its
    // transform again, with its face at 8 - 0.5.
    lost->transform().SetPosition(Vector3(0, 0, 8));
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

TEST_F(PhysicsQueryTest, QueriesWithoutAnActiveSceneOrDegenerateInputFindNothing) {
    // No scene is loaded yet, and the query must simply report no hit.
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1)));
    Load([](Scene& s) { Box(s, "a", Vector3(0, 0, 5), Vector3(1, 1, 1)); });
    // A zero direction, a negative distance and a zero distance each find nothing, though a box
    // stands ahead on the z axis.
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0)));
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), -1.0f));
    EXPECT_TRUE(Physics::RaycastAll(Vector3(0), Vector3(0, 0, 1), 0.0f).empty());
}

// A box of 2^31 m along an axis once overflowed the count of its pieces.
TEST_F(PhysicsQueryTest, AHugeBoxIsBuiltFromABoundedNumberOfPiecesAndStillStopsRays) {
    // Half the width is 2.15e9, more than the largest signed 32-bit integer, 2147483647. The slab
    // is 2 thick around y = -1, so its top is at y = 0, 10 below the ray's start.
    Load([](Scene& s) { Box(s, "slab", Vector3(0, -1, 0), Vector3(4.3e9f, 2, 3e9f), 8); });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(5, 10, 5), Vector3(0, -1, 0), hit, 100.0f));
    EXPECT_NEAR(hit.distance, 10.0f, 0.5f);
}

}  // namespace
}  // namespace hf::testing
