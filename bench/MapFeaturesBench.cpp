// Cost of a map's grass: building the patches and the first frame, which starts them. It grows
// in proportion to the number of patches (see the complexity line of the report).
#include <benchmark/benchmark.h>

#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsService.h"
#include "scenes/map/MapFeatures.h"

namespace {

using namespace hf;

// `count` patches of 4 × 4 m side by side on a 60 m floor, rows as long as needed.
MapLayout Grass(int count) {
    MapLayout layout;
    for (int i = 0; i < count; ++i) {
        MapGrass g;
        g.position = Vector3(static_cast<float>(i % 15) * 4.0f - 28.0f, 0.0f, static_cast<float>(i / 15) * 4.0f - 28.0f);
        layout.grass.push_back(g);
    }
    return layout;
}

void BM_GrassBuildAndFirstFrame(benchmark::State& state) {
    Log::SetEcho(false);
    const MapLayout layout = Grass(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Engine engine;
        engine.AddService<PhysicsService>();
        engine.scenes().Register("grass", [&](Scene& s) {
            GameObject& floor = s.CreateGameObject("floor");
            floor.AddComponent<BoxCollider>(Vector3(60.0f, 1.0f, 60.0f), Vector3(0.0f, -0.5f, 0.0f));
            MapFeatures::BuildGrass(s, layout, s.CreateGameObject("Map").transform());
        });
        engine.scenes().LoadNow("grass");
        engine.Step(1.0 / 60.0);
        benchmark::DoNotOptimize(engine.activeScene()->objectCount());
    }
    state.SetComplexityN(state.range(0));
    state.SetLabel("grass patches = argument");
}
BENCHMARK(BM_GrassBuildAndFirstFrame)->Arg(250)->Arg(1000)->Arg(4000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
