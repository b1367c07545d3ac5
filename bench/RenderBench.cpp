// Cost of drawing: whole sandbox frames in a 1280x720 window at each quality level (needs a
// display; run under xvfb-run on a machine without one), and the CPU side of the renderer.
#include <benchmark/benchmark.h>

#include "platform/core/Core.h"
#include "platform/device/Screen.h"
#include "platform/input/InputService.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Renderer.h"
#include "platform/window/SdlDisplay.h"
#include "platform/window/Window.h"
#include "platform/window/WindowService.h"
#include "scenes/Scenes.h"

namespace {

// One window for every run: the benchmark library calls each benchmark several times, and
// X servers run out of client slots long before SDL runs out of windows to open and close.
hf::Window* BenchWindow(std::string& error) {
    static std::unique_ptr<hf::Window> window = hf::Window::Open(hf::WindowSettings{}, error);
    return window.get();
}

// One frame of the sandbox: input, game update, shadow map, both cameras, UI, buffer swap.
void BM_SandboxFrame(benchmark::State& state) {
    hf::Log::SetEcho(false);
    std::string error;
    hf::Window* window = BenchWindow(error);
    if (!window) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    {
        hf::Engine engine;
        hf::Application::SetHeadless(false);
        window->display().SetVSyncCount(0);  // measure the work, not the wait for the display
        engine.AddService<hf::InputService>();
        engine.AddService<hf::WindowService>(*window, false);
        engine.AddService<hf::Renderer>(*window);
        hf::RegisterScenes(engine.scenes());
        hf::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
        engine.scenes().LoadNow("sandbox");
        engine.RunFrames(10, 1.0 / 60.0);  // uploads and first-use costs out of the way
        for (auto _ : state) engine.Step(1.0 / 60.0);
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    hf::Application::SetHeadless(true);
}
BENCHMARK(BM_SandboxFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Gathering and sorting what a camera draws among many boxes (CPU only).
void BM_RenderQueue(benchmark::State& state) {
    hf::Log::SetEcho(false);
    hf::Engine engine;
    engine.scenes().Register("boxes", [&](hf::Scene& scene) {
        auto mesh = hf::Mesh::Box();
        auto material = hf::Material::Create(hf::Color::white);
        for (int i = 0; i < state.range(0); ++i) {
            hf::GameObject& go = scene.CreateGameObject("box");
            go.transform().SetPosition({static_cast<float>(i % 40) - 20.0f, 0.0f, static_cast<float>(i / 40)});
            go.AddComponent<hf::MeshRenderer>(mesh, material);
        }
        scene.CreateGameObject("camera").AddComponent<hf::Camera>();
    });
    engine.scenes().LoadNow("boxes");
    hf::Scene& scene = *engine.activeScene();
    const hf::Camera& cam = *hf::Camera::main(scene);
    for (auto _ : state) {
        const auto drawables = hf::SceneDrawables::Gather(scene);
        benchmark::DoNotOptimize(hf::RenderQueue::Build(drawables, cam, 16.0f / 9.0f));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RenderQueue)->Arg(200)->Arg(2000);

// A playing gas cloud at its full particle count.
void BM_GasCloud(benchmark::State& state) {
    hf::Engine engine;
    engine.scenes().Register("gas", [](hf::Scene&) {});
    engine.scenes().LoadNow("gas");
    auto& ps = engine.activeScene()->CreateGameObject("gas").AddComponent<hf::ParticleSystem>(
        hf::ParticlePresets::GasCloud());
    ps.Play();
    for (int i = 0; i < 240; ++i) ps.Simulate(1.0f / 60.0f);
    for (auto _ : state) ps.Simulate(1.0f / 60.0f);
    state.counters["particles"] = ps.particleCount();
}
BENCHMARK(BM_GasCloud);

}  // namespace
