// Cost of the engine core's frame loop with many live components.
#include <benchmark/benchmark.h>

#include "platform/core/Core.h"

namespace {

class Spinner : public hf::Component {
public:
    // Scaled by the frame time, this turns 90 degrees a second: 1.5 degrees per 1/60 s step.
    void Update() override { transform().Rotate(hf::Vector3(0.0f, 90.0f * hf::Time::deltaTime(), 0.0f)); }
};

void BM_FrameWithSpinners(benchmark::State& state) {
    hf::Log::SetEcho(false);
    hf::Engine engine;
    engine.scenes().Register("bench", [&](hf::Scene& scene) {
        for (int i = 0; i < state.range(0); ++i) scene.CreateGameObject("s").AddComponent<Spinner>();
    });
    engine.scenes().LoadNow("bench");
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    // An item is one spinner in one frame, so the runs with 100 and 1000 components can be
    // compared per component.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithSpinners)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
