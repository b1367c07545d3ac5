// Cost of physics queries and of a busy physics step on a map of boxes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Core.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace hf;

// The outer walls are centred at this distance from the middle, and bullets are relaunched once
// they pass it in x or z.
constexpr float kHalfMap = 30.0f;  // a 60 × 60 map

// A floor, four outer walls and `boxes` crates and walls scattered by a fixed seed.
void BoxMap(Scene& s, int boxes) {
    auto box = [&s](const Vector3& p, const Vector3& size) {
        GameObject& go = s.CreateGameObject("box");
        go.transform().SetPosition(p);
        go.AddComponent<BoxCollider>(size);
    };
    box(Vector3(0, -0.5f, 0), Vector3(2 * kHalfMap, 1, 2 * kHalfMap));
    box(Vector3(0, 1.5f, kHalfMap), Vector3(2 * kHalfMap, 3, 0.5f));
    box(Vector3(0, 1.5f, -kHalfMap), Vector3(2 * kHalfMap, 3, 0.5f));
    box(Vector3(kHalfMap, 1.5f, 0), Vector3(0.5f, 3, 2 * kHalfMap));
    box(Vector3(-kHalfMap, 1.5f, 0), Vector3(0.5f, 3, 2 * kHalfMap));
    Random::InitState(42);
    // The floor and walls count towards the total, so 200 leaves 195 scattered boxes; a total of 5
    // or less scatters none.
    for (int i = 0; i < boxes - 5; ++i) {
        const Vector3 size(Random::Range(0.5f, 4.0f), Random::Range(0.5f, 3.0f), Random::Range(0.5f, 4.0f));
        const Vector3 p(Random::Range(-27.0f, 27.0f), size.y * 0.5f, Random::Range(-27.0f, 27.0f));
        box(p, size);
    }
}

// Spots lie at floor level and draw on the shared random generator, so the order of calls decides
// who gets which spot.
Vector3 RandomSpot() { return Vector3(Random::Range(-26.0f, 26.0f), 0.0f, Random::Range(-26.0f, 26.0f)); }

void BM_RaycastsAgainstA200BoxMap(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    engine.AddService<PhysicsService>();
    engine.scenes().Register("map", [](Scene& s) { BoxMap(s, 200); });
    engine.scenes().LoadNow("map");
    struct Ray {
        Vector3 origin, direction;
    };
    // The rays are prepared before timing, which keeps random draws and trigonometry out of the
    // measured loop.
    std::vector<Ray> rays;
    Random::InitState(7);
    for (int i = 0; i < 1024; ++i) {
        const float a = Random::Range(0.0f, 2.0f * Mathf::PI);
        rays.push_back({RandomSpot() + Vector3(0, Random::Range(0.2f, 2.5f), 0),
                        Vector3(std::cos(a), Random::Range(-0.2f, 0.1f), std::sin(a))});
    }
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        // The mask wraps the index because 1024 is a power of two: 1023 is followed by 0. It must
        // change together with the number of rays.
        const Ray& r = rays[i++ & 1023];
        RaycastHit hit;
        hits += Physics::Raycast(r.origin, r.direction, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    // The share of rays that hit something shows what mix of hits and misses the time stands for.
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.SetLabel("items/s = rays per second, unlimited distance");
}
BENCHMARK(BM_RaycastsAgainstA200BoxMap);

// A bullet flying at 120 units/s; sent back across the map when it leaves it.
class Bullet : public Component {
public:
    void Start() override { Relaunch(); }
    void Update() override {
        // At 1/60 s a bullet moves 2 units a frame, much more than the 0.5 thickness of an outer
        // wall, so testing only its end positions could miss what it crossed.
        transform().Translate(velocity * Time::deltaTime(), Space::World);
        const Vector3 p = transform().position();
        // Height needs no test, since the velocity has no vertical part.
        if (std::fabs(p.x) > kHalfMap || std::fabs(p.z) > kHalfMap) Relaunch();
    }
    void Relaunch() {
        const float a = Random::Range(0.0f, 2.0f * Mathf::PI);
        transform().SetPosition(RandomSpot() + Vector3(0, 1.2f, 0));
        velocity = Vector3(std::cos(a), 0, std::sin(a)) * 120.0f;
        // This has to follow the new position, so that the jump across the map is not swept as if
        // the bullet had flown it. The object must already carry a collider.
        GetComponent<Collider>()->ResetSweep();
    }
    Vector3 velocity{0.0f};
};

// A character running in a circle with gravity, as the player's movement does each frame.
class Runner : public Component {
public:
    void Update() override {
        angle += Time::deltaTime();
        const float dt = Time::deltaTime();
        auto* cc = GetComponent<CharacterController>();
        // On the ground a small constant fall speed keeps the character pressed to the floor
        // instead of letting gravity build up. In the air it gains 20 units/s each second: from -1
        // to about -1.33 after one 1/60 s frame.
        vy = cc->isGrounded() ? -1.0f : vy - 20.0f * dt;
        // Move gets a distance, hence the frame time in both parts. Turning 1 radian a second at 6
        // units/s makes a circle of radius 6.
        cc->Move(Vector3(std::cos(angle), 0, std::sin(angle)) * 6.0f * dt + Vector3(0, vy * dt, 0));
    }
    float angle = 0.0f;
    float vy = 0.0f;
};

// Sends its agent to a new spot whenever it arrives, as roaming bots do.
class Roamer : public Component {
public:
    void Update() override {
        auto* agent = GetComponent<NavMeshAgent>();
        // The pending test comes first, so the remaining distance is not read while a path is
        // still being worked out.
        if (!agent->pathPending() && agent->remainingDistance() < 0.5f) agent->SetDestination(RandomSpot());
    }
};

void BusyMap(Scene& s) {
    BoxMap(s, 200);
    // A fresh seed makes the starting spots independent of how many draws the boxes took.
    Random::InitState(11);
    for (int i = 0; i < 10; ++i) {
        GameObject& bot = s.CreateGameObject("bot");
        bot.transform().SetPosition(RandomSpot());
        bot.AddComponent<BoxCollider>(Vector3(0.8f, 2, 0.8f), Vector3(0, 1, 0)).SetIsTrigger(true);
        bot.AddComponent<NavMeshAgent>();
        bot.AddComponent<Roamer>();
    }
    for (int i = 0; i < 10; ++i) {
        GameObject& player = s.CreateGameObject("runner");
        // With height 1.8 and centre 0.9 the capsule's bottom is at the transform, so each runner
        // starts 0.2 above the floor and drops onto it.
        player.transform().SetPosition(RandomSpot() + Vector3(0, 0.2f, 0));
        auto& cc = player.AddComponent<CharacterController>();
        cc.SetHeight(1.8f);
        cc.SetRadius(0.4f);
        cc.SetCenter(Vector3(0, 0.9f, 0));
        player.AddComponent<Runner>();
    }
    for (int i = 0; i < 40; ++i) {
        GameObject& bullet = s.CreateGameObject("bullet");
        // No position is set here: Bullet places itself in Start, which needs this collider to be
        // present.
        auto& sphere = bullet.AddComponent<SphereCollider>(0.1f);
        sphere.SetIsTrigger(true);
        sphere.SetFastMover(true);
        bullet.AddComponent<Bullet>();
    }
}

struct BusyEngine {
    BusyEngine() {
        Log::SetEcho(false);
        engine.AddService<PhysicsService>();
        engine.AddService<NavigationService>();
        engine.scenes().Register("busy", BusyMap);
        engine.scenes().LoadNow("busy");
        // Half a second of frames runs before any timing, so the bullets have been launched and
        // the runners have had time to land.
        engine.RunFrames(30, 1.0 / 60.0);
    }
    Engine engine;
};

// The physics step alone: sync of everything that moved, simulation, trigger sweeps of the
// bullets and the trigger pairs of the bots.
void BM_PhysicsStepWith10Agents10ControllersAnd40FastMovers(benchmark::State& state) {
    BusyEngine busy;
    Scene& scene = *busy.engine.activeScene();
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    // The pointers stay valid because the scene remains loaded and nothing here destroys a bullet.
    std::vector<Bullet*> bullets = scene.FindObjectsOfType<Bullet>();
    for (auto _ : state) {
        state.PauseTiming();
        // The engine's frame loop is not running here, so the bullets are moved by hand with the
        // clock paused; otherwise the step would find them standing still.
        for (Bullet* b : bullets) b->Update();
        state.ResumeTiming();
        world.Step(1.0f / 60.0f);
    }
    state.SetLabel("time per physics step");
}
BENCHMARK(BM_PhysicsStepWith10Agents10ControllersAnd40FastMovers)->Unit(benchmark::kMicrosecond);

// The whole frame around that step: the runners' moves, the agents' crowd update, the bullets.
void BM_FrameWith10Agents10ControllersAnd40FastMovers(benchmark::State& state) {
    BusyEngine busy;
    for (auto _ : state) busy.engine.Step(1.0 / 60.0);
    state.SetLabel("time per frame");
}
BENCHMARK(BM_FrameWith10Agents10ControllersAnd40FastMovers)->Unit(benchmark::kMicrosecond);

}  // namespace
