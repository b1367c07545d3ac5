// Navigation mesh build time of a 60 × 60 map of boxes.
#include <benchmark/benchmark.h>

#include "platform/core/Core.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsService.h"

namespace {

using namespace hf;

// A 60 × 60 floor with its outer walls and `boxes` crates and walls scattered by a fixed seed.
void Map(Scene& s, int boxes) {
    // The position is the middle of the box: the floor below is 1 thick at y = -0.5, which puts
    // its top at y = 0, and the 3-high walls at y = 1.5 stand on it.
    auto box = [&s](const Vector3& p, const Vector3& size) {
        GameObject& go = s.CreateGameObject("box");
        go.transform().SetPosition(p);
        go.AddComponent<BoxCollider>(size);
    };
    box(Vector3(0, -0.5f, 0), Vector3(60, 1, 60));
    box(Vector3(0, 1.5f, 30), Vector3(60, 3, 0.5f));
    box(Vector3(0, 1.5f, -30), Vector3(60, 3, 0.5f));
    box(Vector3(30, 1.5f, 0), Vector3(0.5f, 3, 60));
    box(Vector3(-30, 1.5f, 0), Vector3(0.5f, 3, 60));
    // Reseeding here keeps the layout independent of random draws made earlier in the process.
    Random::InitState(42);
    for (int i = 0; i < boxes; ++i) {
        const Vector3 size(Random::Range(0.5f, 4.0f), Random::Range(0.5f, 3.0f), Random::Range(0.5f, 4.0f));
        // Half the height as y rests the box on the floor. A box reaches at most 27 + 2 = 29 from
        // the middle, short of the walls' inner faces at 29.75.
        box(Vector3(Random::Range(-27.0f, 27.0f), size.y * 0.5f, Random::Range(-27.0f, 27.0f)), size);
    }
}

void BM_NavMeshBuildOfA60x60Map(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    engine.AddService<PhysicsService>();
    engine.scenes().Register("map", [&](Scene& s) { Map(s, static_cast<int>(state.range(0))); });
    engine.scenes().LoadNow("map");
    Scene& scene = *engine.activeScene();
    NavMeshWorld& nav = NavMeshWorld::Of(scene);
    for (auto _ : state) benchmark::DoNotOptimize(nav.Build(scene));
    // The scene does not change between iterations, so the count left by the last build describes
    // them all.
    state.counters["polygons"] = nav.polygonCount();
    state.SetLabel("boxes on the map = argument");
}
// The argument counts only the scattered boxes: 0 still builds the floor and four walls, 200 makes
// 205 colliders.
BENCHMARK(BM_NavMeshBuildOfA60x60Map)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
