#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/PhysicsFixture.h"

namespace hf::testing {
namespace {

class TriggerTest : public PhysicsFixture {
protected:
    // Lines of the journal that mention `what`, in order.
    std::vector<std::string> Lines(const std::string& what) const {
        std::vector<std::string> out;
        for (const auto& line : journal) {
            if (line.find(what) != std::string::npos) out.push_back(line);
        }
        return out;
    }
    int CountOf(const std::string& line) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), line));
    }
};

// Moves its object by `velocity` every frame (bullets, bodies pushed by scripts).
class Mover : public Component {
public:
    explicit Mover(Vector3 v) : velocity(v) {}
    void Update() override { transform().Translate(velocity * Time::deltaTime(), Space::World); }
    Vector3 velocity;
};

TEST_F(TriggerTest, ABodyWalkingThroughAZoneGetsEnterThenStayEachStepThenExit) {
    GameObject* walker = nullptr;
    Load([&](Scene& s) {
        Box(s, "zone", Vector3(0, 0, 0), Vector3(2, 2, 2), 0, true).AddComponent<ContactJournal>(journal);
        walker = &Sphere(s, "walker", Vector3(-3, 0, 0), 0.5f);
        walker->AddComponent<ContactJournal>(journal);
        walker->AddComponent<Mover>(Vector3(6, 0, 0));  // 0.1 per frame
    });
    Step(60);
    // Overlapping while |x| < 1.5: about 30 steps.
    EXPECT_EQ(CountOf("zone TriggerEnter walker"), 1);
    EXPECT_EQ(CountOf("walker TriggerEnter zone"), 1);
    EXPECT_EQ(CountOf("zone TriggerExit walker"), 1);
    EXPECT_EQ(CountOf("walker TriggerExit zone"), 1);
    EXPECT_NEAR(CountOf("zone TriggerStay walker"), 29, 1);
    // Enter first, exit last, stays in between, and never two callbacks of one kind in a step.
    const auto seq = Lines("zone Trigger");
    ASSERT_GE(seq.size(), 3u);
    EXPECT_EQ(seq.front(), "zone TriggerEnter walker");
    EXPECT_EQ(seq.back(), "zone TriggerExit walker");
    for (size_t i = 1; i + 1 < seq.size(); ++i) EXPECT_EQ(seq[i], "zone TriggerStay walker");
}

// A trigger pair is plainly apart, plainly one inside the other, or near touching, where the
// sharp corners of boxes decide: each gives the answer the shapes' real outlines give.
TEST_F(TriggerTest, PairsInsideApartAndCornerToCornerTouchAsTheirOutlinesDo) {
    struct Case {
        const char* what;
        bool sphere;      // the second shape: a sphere of radius 0.5, else a unit cube
        Vector3 position; // of the second shape; the trigger is a unit cube at the origin
        bool touching;
    };
    const Case cases[] = {
        {"sphere deep inside", true, Vector3(0.1f, 0.0f, 0.0f), true},
        {"cube on the same spot", false, Vector3(0.0f), true},
        {"sphere far away", true, Vector3(3.0f, 0.0f, 0.0f), false},
        {"cubes corner into corner", false, Vector3(0.98f, 0.98f, 0.98f), true},
        {"cubes corner past corner", false, Vector3(1.02f, 1.02f, 1.02f), false},
        {"sphere just off a face", true, Vector3(1.03f, 0.0f, 0.0f), false},
        {"sphere just into a face", true, Vector3(0.97f, 0.0f, 0.0f), true},
    };
    for (const Case& c : cases) {
        journal.clear();
        Load([&](Scene& s) {
            Box(s, "zone", Vector3(0.0f), Vector3(1.0f), 0, true).AddComponent<ContactJournal>(journal);
            if (c.sphere) {
                Sphere(s, "other", c.position, 0.5f);
            } else {
                Box(s, "other", c.position, Vector3(1.0f));
            }
        }, c.what);
        Step(2);
        EXPECT_EQ(CountOf("zone TriggerEnter other") == 1, c.touching) << c.what;
    }
}

TEST_F(TriggerTest, EveryLiveComponentOfBothObjectsHearsAndDisabledOnesDoNot) {
    Journal second;
    ContactJournal* muted = nullptr;
    Load([&](Scene& s) {
        GameObject& zone = Box(s, "zone", Vector3(0), Vector3(2, 2, 2), 0, true);
        zone.AddComponent<ContactJournal>(journal);
        zone.AddComponent<ContactJournal>(second);
        muted = &zone.AddComponent<ContactJournal>(second);
        Sphere(s, "ball", Vector3(0), 0.5f).AddComponent<ContactJournal>(journal);
    });
    muted->SetEnabled(false);
    Step();
    EXPECT_EQ(CountOf("zone TriggerEnter ball"), 1);
    EXPECT_EQ(CountOf("ball TriggerEnter zone"), 1);
    EXPECT_EQ(second, (Journal{"zone TriggerEnter ball"}));
}

struct FastCase {
    const char* name;
    bool fastMover;
    int expectedEnters;
};

TEST_F(TriggerTest, ABulletCrossingAThinTriggerWithinOneStepReportsOneEnterWhenMarkedFast) {
    const FastCase cases[] = {{"fast mover", true, 1}, {"plain collider", false, 0}};
    for (const FastCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Load(
            [&](Scene& s) {
                Box(s, "pane", Vector3(0, 0, 0), Vector3(4, 4, 0.5f), 0, true).AddComponent<ContactJournal>(journal);
                GameObject& bullet = Sphere(s, "bullet", Vector3(0, 0, -1.1f), 0.1f, true);
                bullet.GetComponent<SphereCollider>()->SetFastMover(c.fastMover);
                bullet.AddComponent<ContactJournal>(journal);
                bullet.AddComponent<Mover>(Vector3(0, 0, 120));  // 2 units per step
            },
            c.name);
        Step(4);
        EXPECT_EQ(CountOf("pane TriggerEnter bullet"), c.expectedEnters);
        EXPECT_EQ(CountOf("bullet TriggerEnter pane"), c.expectedEnters);
        EXPECT_EQ(CountOf("pane TriggerExit bullet"), c.expectedEnters);
        EXPECT_EQ(CountOf("pane TriggerStay bullet"), 0);
        if (c.expectedEnters == 1) {
            // Enter on the crossing step, exit on the next one.
            ASSERT_EQ(Lines("pane Trigger").size(), 2u);
        }
    }
}

TEST_F(TriggerTest, AFastMoverTeleportedFarDoesNotSweepTheWayBetween) {
    GameObject* bullet = nullptr;
    Load([&](Scene& s) {
        Box(s, "wall", Vector3(0, 0, 5), Vector3(4, 4, 0.2f)).AddComponent<ContactJournal>(journal);
        bullet = &Sphere(s, "bullet", Vector3(0, 0, -10), 0.1f, true);
        bullet->GetComponent<SphereCollider>()->SetFastMover(true);
        bullet->AddComponent<ContactJournal>(journal);
    });
    Step();
    bullet->transform().SetPosition(Vector3(0, 0, 20));  // past the wall, 30 units away
    Step();
    EXPECT_TRUE(journal.empty()) << journal.front();
    // A short hop across the wall counts, unless the sweep was reset first.
    bullet->transform().SetPosition(Vector3(0, 0, 4));
    Step();
    bullet->transform().SetPosition(Vector3(0, 0, 6));
    bullet->GetComponent<SphereCollider>()->ResetSweep();
    Step();
    EXPECT_TRUE(journal.empty()) << journal.front();
    bullet->transform().SetPosition(Vector3(0, 0, 4));
    Step();
    EXPECT_EQ(CountOf("bullet TriggerEnter wall"), 1);
    EXPECT_EQ(CountOf("wall TriggerEnter bullet"), 1);
}

TEST_F(TriggerTest, DisablingOrDeactivatingInsideATriggerDropsThePairWithoutExit) {
    struct Case {
        const char* name;
        void (*leave)(GameObject&);
        void (*back)(GameObject&);
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject& g) { g.GetComponent<Collider>()->SetEnabled(false); },
         [](GameObject& g) { g.GetComponent<Collider>()->SetEnabled(true); }},
        {"object deactivated", [](GameObject& g) { g.SetActive(false); }, [](GameObject& g) { g.SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject* bot = nullptr;
        GameObject* zone = nullptr;
        Load(
            [&](Scene& s) {
                zone = &Box(s, "zone", Vector3(0), Vector3(4, 4, 4), 0, true);
                zone->AddComponent<ContactJournal>(journal);
                bot = &Box(s, "bot", Vector3(0), Vector3(1, 2, 1));
                bot->AddComponent<ContactJournal>(journal);
            },
            c.name);
        Step(3);
        ASSERT_EQ(CountOf("zone TriggerEnter bot"), 1);
        const Collider& body = *bot->GetComponent<Collider>();
        EXPECT_EQ(body.registrations(), 1u);
        c.leave(*bot);
        Step(3);
        EXPECT_EQ(CountOf("zone TriggerExit bot"), 0);
        EXPECT_EQ(CountOf("bot TriggerExit zone"), 0);
        EXPECT_EQ(CountOf("zone TriggerStay bot"), 2);
        EXPECT_EQ(scene().findExtension<PhysicsWorld>()->triggerPairCount(), 0);
        // Back inside, it enters again.
        c.back(*bot);
        Step();
        EXPECT_EQ(CountOf("zone TriggerEnter bot"), 2);
        EXPECT_EQ(body.registrations(), 2u) << "a new presence, told apart from the first";
    }
}

// Disables the other side's collider when it enters (a bot's hit volume switched off at death).
class Killer : public Component {
public:
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

TEST_F(TriggerTest, AColliderDisabledByTheFirstSidesCallbackIsNotReportedToTheSecond) {
    Load([&](Scene& s) {
        GameObject& bullet = Sphere(s, "bullet", Vector3(0), 0.1f, true);
        bullet.GetComponent<SphereCollider>()->SetFastMover(true);
        bullet.AddComponent<Killer>();
        Box(s, "bot", Vector3(0), Vector3(1, 2, 1)).AddComponent<ContactJournal>(journal);
    });
    Step(2);
    // The fast mover's side runs first and switches the bot's collider off.
    EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST_F(TriggerTest, IgnoredLayerPairsNeverTrigger) {
    Physics::IgnoreLayerCollision(8, 9);
    Load([&](Scene& s) {
        Box(s, "zone", Vector3(0), Vector3(4, 4, 4), 8, true).AddComponent<ContactJournal>(journal);
        Box(s, "same", Vector3(0), Vector3(1, 1, 1), 9).AddComponent<ContactJournal>(journal);
        Box(s, "other", Vector3(0), Vector3(1, 1, 1), 10).AddComponent<ContactJournal>(journal);
    });
    Step();
    EXPECT_EQ(CountOf("zone TriggerEnter same"), 0);
    EXPECT_EQ(CountOf("zone TriggerEnter other"), 1);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
}

TEST_F(TriggerTest, AParkedColliderLeavesLikeAMoverAwayAndComesBackWithoutSweeping) {
    GameObject* zone = nullptr;
    GameObject* bullet = nullptr;
    Load([&](Scene& s) {
        zone = &Box(s, "zone", Vector3(0), Vector3(4, 4, 4), 0, true);
        zone->AddComponent<ContactJournal>(journal);
        Box(s, "wall", Vector3(0, 0, 10), Vector3(4, 4, 0.2f)).AddComponent<ContactJournal>(journal);
        bullet = &Sphere(s, "bullet", Vector3(0), 0.1f, true);
        bullet->GetComponent<SphereCollider>()->SetFastMover(true);
        bullet->AddComponent<ContactJournal>(journal);
    });
    Collider& c = *bullet->GetComponent<SphereCollider>();
    Step();
    ASSERT_EQ(CountOf("zone TriggerEnter bullet"), 1);
    c.SetParked(true);
    // Until the next sync it is where the last step left it, like a moved collider.
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0), 0.05f, LayerMask::Everything, QueryTriggerInteraction::Collide));
    Step();
    EXPECT_EQ(CountOf("zone TriggerExit bullet"), 1);
    EXPECT_EQ(CountOf("bullet TriggerExit zone"), 1);
    EXPECT_EQ(scene().findExtension<PhysicsWorld>()->triggerPairCount(), 0);
    // Parked, it meets neither queries nor triggers, wherever its Transform goes.
    bullet->transform().SetPosition(Vector3(0, 0, 1));
    Step(3);
    EXPECT_EQ(CountOf("zone TriggerEnter bullet"), 1);
    bullet->transform().SetPosition(Vector3(0, 0, 5));
    Step();
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 0, 5), 0.05f, LayerMask::Everything, QueryTriggerInteraction::Collide));
    // Unparked beyond the wall: no sweep from where it was parked, then the zone is far.
    bullet->transform().SetPosition(Vector3(0, 0, 12));
    c.SetParked(false);
    Step();
    EXPECT_EQ(CountOf("bullet TriggerEnter wall"), 0);
    EXPECT_EQ(CountOf("zone TriggerEnter bullet"), 1);
    // Back in the world it sweeps again: crossing the wall reports it.
    bullet->transform().SetPosition(Vector3(0, 0, 8));
    Step();
    EXPECT_EQ(CountOf("bullet TriggerEnter wall"), 1);
}

TEST_F(TriggerTest, ALayerChangeOrAMatrixChangeInsideATriggerEndsOrStartsThePair) {
    GameObject* ball = nullptr;
    Load([&](Scene& s) {
        Box(s, "zone", Vector3(0), Vector3(4, 4, 4), 8, true).AddComponent<ContactJournal>(journal);
        ball = &Sphere(s, "ball", Vector3(0), 0.5f);
        ball->SetLayer(9);
        ball->AddComponent<ContactJournal>(journal);
    });
    Physics::IgnoreLayerCollision(8, 10);
    Step();
    ASSERT_EQ(CountOf("zone TriggerEnter ball"), 1);
    ball->SetLayer(10);  // a layer the zone ignores
    Step();
    EXPECT_EQ(CountOf("zone TriggerExit ball"), 1);
    Physics::IgnoreLayerCollision(8, 10, false);
    Step();
    EXPECT_EQ(CountOf("zone TriggerEnter ball"), 2);
    Physics::IgnoreLayerCollision(8, 10);
    Step();
    EXPECT_EQ(CountOf("zone TriggerExit ball"), 2);
}

// A resting pair keeps its last answer without a narrow phase; each way of changing one side
// without translating the object itself must still be noticed.
TEST_F(TriggerTest, AChangeToAPairThatWasRestingStartsOrEndsItsContact) {
    struct Case {
        const char* name;
        Vector3 at;  // the cloud's start; the floor's top is y = 0, its edges at x, z = ±20
        float radius;
        float barLength;  // 0: a sphere; else a capsule lying along x
        bool touchingAtFirst;
        void (*change)(GameObject& cloud, GameObject& holder);
    };
    const Case cases[] = {
        {"a sphere that shrinks", Vector3(0, 0.5f, 0), 1.0f, 0.0f, true,
         [](GameObject& c, GameObject&) { c.GetComponent<SphereCollider>()->SetRadius(0.2f); }},
        {"a sphere that grows", Vector3(0, 1.5f, 0), 1.0f, 0.0f, false,
         [](GameObject& c, GameObject&) { c.GetComponent<SphereCollider>()->SetRadius(2.0f); }},
        {"a bar turned upright", Vector3(0, 1.0f, 0), 0.1f, 2.4f, false,
         [](GameObject& c, GameObject&) { c.transform().SetEulerAngles(Vector3(0, 0, 90)); }},
        // By the floor's corner edge, then a step off it: the bounds still overlap.
        {"a parent moved a little", Vector3(20.5f, -0.5f, 20.5f), 1.0f, 0.0f, true,
         [](GameObject&, GameObject& h) { h.transform().SetPosition(Vector3(0.3f, 0, 0.3f)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject* cloud = nullptr;
        GameObject* holder = nullptr;
        Load(
            [&](Scene& s) {
                Floor(s).AddComponent<ContactJournal>(journal);
                holder = &s.CreateGameObject("holder");
                cloud = &s.CreateGameObject("cloud", &holder->transform());
                cloud->transform().SetPosition(c.at);
                if (c.barLength == 0.0f) {
                    cloud->AddComponent<SphereCollider>(c.radius).SetIsTrigger(true);
                } else {
                    cloud->AddComponent<CapsuleCollider>(c.radius, c.barLength, 0).SetIsTrigger(true);
                }
            },
            c.name);
        Step(5);
        EXPECT_EQ(CountOf("floor TriggerEnter cloud"), c.touchingAtFirst ? 1 : 0);
        EXPECT_EQ(CountOf("floor TriggerStay cloud"), c.touchingAtFirst ? 4 : 0);
        c.change(*cloud, *holder);
        Step(2);
        EXPECT_EQ(CountOf("floor TriggerEnter cloud"), 1);
        EXPECT_EQ(CountOf("floor TriggerExit cloud"), c.touchingAtFirst ? 1 : 0);
        EXPECT_EQ(CountOf("floor TriggerStay cloud"), c.touchingAtFirst ? 4 : 1);
    }
}

// A sphere trigger's contact is decided by distance: just touching counts, a hair apart does not,
// against every shape a sphere meets in a match (clouds on floors, bullets at bots).
TEST_F(TriggerTest, ASphereTouchesEachShapeAtItsSurfaceAndNotAHairBeyond) {
    struct Case {
        const char* name;
        Vector3 sphereAt;  // a sphere trigger of radius 0.5
        bool touching;
    };
    // The other collider, by the case name's first word: a sphere of radius 1 at the origin;
    // a 2-unit box turned 45 degrees about y (its corner reaches x = 1.4142); a capsule of
    // radius 0.5 and height 3 along y; a 40 × 1 × 1 box (built from pieces), top at y = 0.5.
    const Case cases[] = {
        {"sphere, surfaces 0.01 apart", Vector3(1.51f, 0, 0), false},
        {"sphere, overlapping by 0.01", Vector3(1.49f, 0, 0), true},
        {"box, off its corner", Vector3(1.4142f + 0.51f, 0, 0), false},
        {"box, at its corner", Vector3(1.4142f + 0.49f, 0, 0), true},
        {"box, off a face", Vector3(1.51f * 0.7071f, 0.3f, 1.51f * 0.7071f), false},
        {"box, on a face", Vector3(1.49f * 0.7071f, 0.3f, 1.49f * 0.7071f), true},
        {"capsule, above its top", Vector3(0, 1.5f + 0.51f, 0), false},
        {"capsule, on its top", Vector3(0, 1.5f + 0.49f, 0), true},
        {"capsule, beside it", Vector3(0.99f, -0.9f, 0), true},
        // Where a cylinder's rim would reach but the round cap does not.
        {"capsule, off its bottom cap", Vector3(0.75f, -1.75f, 0), false},
        {"long, over its middle", Vector3(15, 1.01f, 0), false},
        {"long, on its middle", Vector3(15, 0.99f, 0), true},
        {"long, past its end", Vector3(20.51f, 0, 0), false},
        {"long, at its end", Vector3(20.49f, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        const std::string kind(c.name, std::string(c.name).find(','));
        Load(
            [&](Scene& s) {
                GameObject& other = s.CreateGameObject("other");
                if (kind == "sphere") other.AddComponent<SphereCollider>(1.0f);
                if (kind == "box") {
                    other.transform().SetEulerAngles(Vector3(0, 45, 0));
                    other.AddComponent<BoxCollider>(Vector3(2.0f));
                }
                if (kind == "capsule") other.AddComponent<CapsuleCollider>(0.5f, 3.0f, 1);
                if (kind == "long") other.AddComponent<BoxCollider>(Vector3(40, 1, 1));
                Sphere(s, "probe", c.sphereAt, 0.5f, true).AddComponent<ContactJournal>(journal);
            },
            c.name);
        Step();
        EXPECT_EQ(CountOf("probe TriggerEnter other"), c.touching ? 1 : 0);
    }
}

}  // namespace
}  // namespace hf::testing
