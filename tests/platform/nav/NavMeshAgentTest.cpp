/*
 * Builds small physics scenes, lets the navigation service turn their colliders into a navmesh,
 * and checks path queries and the agents that walk on it. The mesh is built when a scene is
 * activated, so the tests place geometry and agents inside the Load callback and set destinations
 * only after Load returns. Agents then advance frame by frame through Step, and most checks
 * compare positions or remaining distance with a margin. Geometry added later counts only after an
 * explicit NavMesh::Build.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/PhysicsFixture.h"

namespace hf::testing {
namespace {

class NavMeshAgentTest : public PhysicsFixture {
protected:
    // The service has to be there before a test calls Load, since the build happens during
    // activation.
    void SetUp() override {
        PhysicsFixture::SetUp();
        engine().AddService<NavigationService>();
    }
    // A 30 × 30 floor cut in half by a wall from x = -8 to 8 at z = 0; the way round is past
    // its ends.
    static void WalledFloor(Scene& s) {
        Floor(s, 30.0f);
        Box(s, "wall", Vector3(0, 1.5f, 0), Vector3(16, 3, 0.5f)).SetTag("Wall");
    }
    NavMeshAgent& Agent(Scene& s, const Vector3& at, const std::string& name = "bot") {
        GameObject& go = s.CreateGameObject(name);
        go.transform().SetPosition(at);
        // The box is 2 high and centred 1 up, so it stands on the object's origin. As a trigger it
        // does not block other bodies.
        go.AddComponent<BoxCollider>(Vector3(0.8f, 2, 0.8f), Vector3(0, 1, 0)).SetIsTrigger(true);
        return go.AddComponent<NavMeshAgent>();
    }
    // Steps until the agent stops (or `frames` pass), returning frames stepped.
    int StepUntilArrived(NavMeshAgent& a, int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            // While a path is pending the remaining distance says nothing about the new
            // destination, so pathPending is asked first. Returning `frames` can mean arrival on
            // the last step or no arrival, so callers check the position instead.
            if (!a.pathPending() && a.remainingDistance() <= 0.05f) return i + 1;
        }
        return frames;
    }
};

TEST_F(NavMeshAgentTest, TheMeshIsBuiltWhenTheSceneIsActivatedAndTheBuildIsLogged) {
    // Capturing starts before Load because the build line is written during it.
    LogCapture log;
    Load(WalledFloor);
    EXPECT_TRUE(NavMesh::isBuilt());
    EXPECT_EQ(log.Count("NavMesh built in ", LogLevel::Info), 1);
    EXPECT_EQ(log.Count("polygons from 2 colliders"), 1);
    // The wall is no floor, and the floor keeps the agent radius from the wall.
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(3, 0, -3), hit, 1.0f));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(3, 0, -0.3f), hit, 2.0f));
    // The wall's near face is at z = -0.25 and the agent radius is 0.5, so the mesh ends near
    // -0.75; 0.15 of slack makes the limit -0.6.
    EXPECT_LE(hit.position.z, -0.25f - 0.5f + 0.15f);
    // The floor ends at z = 15, far outside the search distance of 2 from this point.
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(3, 10, 50), hit, 2.0f));
}

TEST_F(NavMeshAgentTest, AnAgentWalksRoundAWallToAPointBehindItWhileItsRemainingDistanceShrinks) {
    NavMeshAgent* agent = nullptr;
    Load([&](Scene& s) {
        WalledFloor(s);
        // The scene owns the agent; the pointer is good until the next Load.
        agent = &Agent(s, Vector3(0, 0, -5));
    });
    const Vector3 target(0, 0, 5);
    EXPECT_TRUE(std::isinf(agent->remainingDistance())) << "no path yet";
    ASSERT_TRUE(agent->SetDestination(target));
    float last = std::numeric_limits<float>::infinity();
    int samples = 0;
    // hasPath is checked as well as the distance, so the loop cannot end before a path exists. 900
    // frames is the limit for an agent that gets stuck.
    for (int frame = 0; frame < 900 && !(agent->hasPath() && agent->remainingDistance() <= 0.05f); ++frame) {
        Step();
        const Vector3 p = agent->transform().position();
        // The wall is 0.25 deep on each side; the extra 0.3 is less than the agent's radius,
        // leaving 0.2 for cutting the corner.
        ASSERT_FALSE(std::fabs(p.x) < 8.0f && std::fabs(p.z) < 0.25f + 0.3f) << "walked into the wall at frame " << frame;
        // Sampling every 30 frames lets the agent cover real ground between samples, so the strict
        // comparison with the last one is not upset by tiny steps.
        if (frame % 30 != 0 || agent->pathPending()) continue;
        const float remaining = agent->remainingDistance();
        if (samples == 0) {
            // Round the wall's end: far longer than the straight 10.
            EXPECT_GT(remaining, 17.0f);
            EXPECT_LT(remaining, 22.0f);
        } else {
            EXPECT_LT(remaining, last) << "frame " << frame;
        }
        last = remaining;
        ++samples;
    }
    EXPECT_GT(samples, 5);
    EXPECT_LT(Vec3::Distance(agent->transform().position(), target), 0.2f);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_LT(glm::length(agent->velocity()), 1e-3f);
}

TEST_F(NavMeshAgentTest, TheCheapArrivalCheckAgreesWithTheRemainingDistanceEveryFrame) {
    NavMeshAgent* agent = nullptr;
    Load([&](Scene& s) {
        WalledFloor(s);
        agent = &Agent(s, Vector3(0, 0, -5));
    });
    ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, 5)));
    int near = 0;
    // The check is a strict "less than", so 0.0501 stands in for the "at most 0.05" used
    // elsewhere.
    for (int frame = 0; frame < 900 && !(agent->hasPath() && agent->RemainingDistanceBelow(0.0501f)); ++frame) {
        Step();
        for (float d : {0.5f, 3.0f, 12.0f}) {
            // Asked first, the check answers from the straight-line bound while the end is far.
            const bool below = agent->RemainingDistanceBelow(d);
            EXPECT_EQ(below, agent->remainingDistance() < d) << "frame " << frame << ", distance " << d;
            near += below;
        }
    }
    // If the check had been false throughout, the comparisons would have proved only one side of
    // it.
    EXPECT_GT(near, 0) << "the walk ended near the destination";
    EXPECT_LE(agent->remainingDistance(), 0.05f);
}

TEST_F(NavMeshAgentTest, AnUnreachablePointSendsTheAgentToTheNearestReachablePlace) {
    struct Case {
        const char* name;
        Vector3 target;
        Vector3 expectedNear;  // where the agent should end up
        float tolerance;
        NavMeshPathStatus status;
    };
    // A closed room (walls all round) whose inside floor cannot be reached: the agent ends just
    // outside a wall (2.25 from the centre, plus its radius). A point far beyond the floor's
    // +X edge: the agent walks to the edge, whose nearest point it can reach.
    const Case cases[] = {
        {"inside a closed room", Vector3(8, 0, 8), Vector3(8, 0, 8), 3.1f, NavMeshPathStatus::PathPartial},
        {"far off the mesh", Vector3(500, 0, 3), Vector3(15 - 0.5f, 0, 3), 0.5f, NavMeshPathStatus::PathComplete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent* agent = nullptr;
        Load(
            [&](Scene& s) {
                Floor(s, 30.0f);
                Box(s, "north", Vector3(8, 1.5f, 10), Vector3(4.5f, 3, 0.5f));
                Box(s, "south", Vector3(8, 1.5f, 6), Vector3(4.5f, 3, 0.5f));
                Box(s, "east", Vector3(10, 1.5f, 8), Vector3(0.5f, 3, 4.5f));
                Box(s, "west", Vector3(6, 1.5f, 8), Vector3(0.5f, 3, 4.5f));
                agent = &Agent(s, Vector3(-5, 0, -5));
            },
            c.name);
        // True even for a target that cannot be reached; pathStatus tells afterwards whether the
        // path got there.
        EXPECT_TRUE(agent->SetDestination(c.target));
        StepUntilArrived(*agent, 900);
        const Vector3 p = agent->transform().position();
        EXPECT_LT(Vec3::Distance(p, c.expectedNear), c.tolerance) << p.x << ", " << p.z;
        EXPECT_EQ(agent->pathStatus(), c.status);
        EXPECT_LE(agent->remainingDistance(), 0.05f);
        // Outside the room.
        EXPECT_FALSE(std::fabs(p.x - 8) < 2.0f && std::fabs(p.z - 8) < 2.0f);
    }
}

TEST_F(NavMeshAgentTest, SpeedZeroOrStoppedHoldsTheAgentAndItCarriesOnAfterwards) {
    NavMeshAgent* agent = nullptr;
    Load([&](Scene& s) {
        Floor(s, 30.0f);
        agent = &Agent(s, Vector3(-10, 0, 0));
    });
    agent->SetDestination(Vector3(10, 0, 0));
    Step(60);
    const Vector3 moving = agent->transform().position();
    EXPECT_GT(moving.x, -8.0f);
    // Both ways of holding the agent run on the same walk, one after the other, so the second also
    // shows that the first left it in working order.
    struct Case {
        const char* name;
        void (*stop)(NavMeshAgent&);
        void (*go)(NavMeshAgent&);
    };
    const Case cases[] = {
        {"speed 0", [](NavMeshAgent& a) { a.SetSpeed(0); }, [](NavMeshAgent& a) { a.SetSpeed(3.5f); }},
        {"isStopped", [](NavMeshAgent& a) { a.SetIsStopped(true); }, [](NavMeshAgent& a) { a.SetIsStopped(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.stop(*agent);
        // One frame lets the stop take effect before the position is recorded.
        Step();
        const Vector3 held = agent->transform().position();
        Step(30);
        EXPECT_LT(Vec3::Distance(agent->transform().position(), held), 1e-4f);
        // Holding keeps the path, which is why `go` sets no new destination.
        EXPECT_TRUE(agent->hasPath());
        c.go(*agent);
        Step(30);
        EXPECT_GT(agent->transform().position().x, held.x + 0.5f);
    }
}

TEST_F(NavMeshAgentTest, AnAgentTurnsTowardWhereItWalksAtItsAngularSpeed) {
    NavMeshAgent* agent = nullptr;
    Load([&](Scene& s) {
        Floor(s, 30.0f);
        agent = &Agent(s, Vector3(0, 0, 0));
    });
    agent->SetAngularSpeed(90.0f);
    agent->SetDestination(Vector3(10, 0, 0));  // to the right: a 90 degree turn from +Z
    // 30 frames are half a second, so 90 degrees per second allows 45. The range 30 to 50 leaves
    // room for the frames before the path is ready.
    Step(30);
    const float yaw = agent->transform().eulerAngles().y;
    EXPECT_GT(yaw, 30.0f);
    EXPECT_LT(yaw, 50.0f);  // at most 90 degrees/s for half a second
    Step(60);
    EXPECT_NEAR(agent->transform().eulerAngles().y, 90.0f, 2.0f);
}

TEST_F(NavMeshAgentTest, MovingTheObjectByHandOrWarpingPlacesTheAgentThere) {
    NavMeshAgent* agent = nullptr;
    Load([&](Scene& s) {
        WalledFloor(s);
        agent = &Agent(s, Vector3(-5, 0, -5));
    });
    agent->SetDestination(Vector3(5, 0, -5));
    Step(10);
    // Written to the transform directly, not through the agent, which has to take over the new
    // place instead of pulling the object back.
    agent->transform().SetPosition(Vector3(5, 0, -10));  // a respawn somewhere else
    Step();
    EXPECT_LT(Vec3::Distance(agent->transform().position(), Vector3(5, 0, -10)), 0.2f);
    // The destination survives the move: the agent walks on to (5, 0, -5) from its new position.
    StepUntilArrived(*agent, 600);
    EXPECT_LT(Vec3::Distance(agent->transform().position(), Vector3(5, 0, -5)), 0.2f);

    // Warp acts at once, with no Step before the check, and returns false when there is no mesh
    // near the point.
    EXPECT_TRUE(agent->Warp(Vector3(-3, 0, 6)));
    EXPECT_LT(Vec3::Distance(agent->transform().position(), Vector3(-3, 0, 6)), 0.2f);
    EXPECT_FALSE(agent->Warp(Vector3(100, 0, 100)));
}

TEST_F(NavMeshAgentTest, PathsGoRoundObstaclesAndABuildAfterLoadSeesNewGeometry) {
    Load([](Scene& s) { Floor(s, 30.0f); });
    std::vector<Vector3> corners;
    ASSERT_EQ(NavMesh::CalculatePath(Vector3(0, 0, -5), Vector3(0, 0, 5), corners), NavMeshPathStatus::PathComplete);
    // The corners include start and end, so two means no turn between them.
    EXPECT_EQ(corners.size(), 2u) << "open floor: a straight line";
    Box(scene(), "wall", Vector3(0, 1.5f, 0), Vector3(16, 3, 0.5f));
    LogCapture log;
    // The box already exists as a collider, but paths keep using the old mesh until this call.
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_TRUE(log.Contains("NavMesh built in"));
    ASSERT_EQ(NavMesh::CalculatePath(Vector3(0, 0, -5), Vector3(0, 0, 5), corners), NavMeshPathStatus::PathComplete);
    ASSERT_GE(corners.size(), 3u);
    // No corner may lie in the wall's footprint, widened to 0.5 on each side in z.
    for (const Vector3& c : corners) EXPECT_FALSE(std::fabs(c.x) < 8.0f && std::fabs(c.z) < 0.5f);
}

TEST_F(NavMeshAgentTest, AnAgentOffTheMeshSaysSoOnceAndScenesWithoutGeometryBuildNothing) {
    LogCapture log;
    NavMeshAgent* agent = nullptr;
    Load([&](Scene& s) {
        Floor(s, 10.0f);
        // The floor reaches only to 5, so this agent starts with no mesh near it.
        agent = &Agent(s, Vector3(50, 0, 50));
    });
    Step(5);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination(Vector3(0, 0, 0)));
    // Five frames and a refused destination still give a single warning, so a misplaced agent does
    // not flood the log.
    EXPECT_EQ(log.Count("NavMeshAgent 'bot' is not on the navmesh", LogLevel::Warning), 1);

    log.Clear();
    Load([](Scene& s) { s.CreateGameObject("empty"); }, "empty");
    EXPECT_FALSE(NavMesh::isBuilt());
    // A scene without geometry is a normal case: no mesh, no log line, and path queries answer
    // PathInvalid.
    EXPECT_FALSE(log.Contains("NavMesh"));
    std::vector<Vector3> corners;
    EXPECT_EQ(NavMesh::CalculatePath(Vector3(0), Vector3(1), corners), NavMeshPathStatus::PathInvalid);
}

TEST_F(NavMeshAgentTest, SeveralAgentsCrossingEachOtherAllArrive) {
    std::vector<NavMeshAgent*> agents;
    Load([&](Scene& s) {
        Floor(s, 30.0f);
        // Starts run from z = -5 to 5 and goals from 5 to -5, so bot 0 crosses from -5 to 5 while
        // bot 5 does the reverse.
        for (int i = 0; i < 6; ++i) agents.push_back(&Agent(s, Vector3(-8, 0, -5 + 2.0f * i), "bot" + std::to_string(i)));
    });
    // Each goes to the mirrored spot on the other side, so their paths cross in the middle.
    for (int i = 0; i < 6; ++i) agents[i]->SetDestination(Vector3(8, 0, 5 - 2.0f * i));
    Step(600);
    for (int i = 0; i < 6; ++i) {
        // The tolerance is wider than for a lone agent, since the goals are 2 apart and neighbours
        // arrive close together.
        EXPECT_LT(Vec3::Distance(agents[i]->transform().position(), Vector3(8, 0, 5 - 2.0f * i)), 0.3f) << i;
    }
}

}  // namespace
}  // namespace hf::testing
