// Cost of the UI per frame: laying out and hit-testing a HUD-sized tree, and painting it
// into the ImGui draw list.
#include <benchmark/benchmark.h>

#include "platform/core/Core.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiContext.h"

namespace {

// A grid of `count` labelled buttons, about what a busy menu screen holds.
void BuildScreen(hf::Scene& scene, int count) {
    hf::Canvas& canvas = hf::UiBuilder::CreateCanvas(scene, "Canvas");
    hf::RectTransform& area = hf::UiBuilder::CreateRect(canvas, "Grid");
    area.Stretch(20.0f);
    hf::GridLayoutGroup& grid = area.gameObject().AddComponent<hf::GridLayoutGroup>();
    grid.cellSize = {180.0f, 70.0f};
    grid.spacing = {8.0f, 8.0f};
    for (int i = 0; i < count; ++i) hf::UiBuilder::CreateButton(area, "Item", "Item " + std::to_string(i), {180.0f, 70.0f});
}

void BM_UiCollectAndRaycast(benchmark::State& state) {
    hf::Log::SetEcho(false);
    hf::Engine engine;
    engine.scenes().Register("bench", [&](hf::Scene& s) { BuildScreen(s, static_cast<int>(state.range(0))); });
    engine.scenes().LoadNow("bench");
    hf::Scene& scene = *engine.activeScene();
    for (auto _ : state) {
        const auto nodes = hf::UiTree::Collect(scene, {1280.0f, 720.0f});
        benchmark::DoNotOptimize(hf::UiTree::Raycast(nodes, {640.0f, 360.0f}));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiCollectAndRaycast)->Arg(50)->Arg(200);

void BM_UiPaint(benchmark::State& state) {
    hf::Log::SetEcho(false);
    hf::Engine engine;
    engine.AddService<hf::UiService>();  // registers the canvas painter
    engine.scenes().Register("bench", [&](hf::Scene& s) { BuildScreen(s, static_cast<int>(state.range(0))); });
    engine.scenes().LoadNow("bench");
    hf::Scene& scene = *engine.activeScene();
    for (auto _ : state) benchmark::DoNotOptimize(hf::UiContext::BuildFrame(scene, {1280.0f, 720.0f}, 1.0f / 60.0f));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiPaint)->Arg(50)->Arg(200);

}  // namespace
