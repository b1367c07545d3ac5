// Cost of drawing: whole match and sandbox frames in a 1280x720 window at each quality level
// (needs a display; run under xvfb-run on a machine without one), and the CPU side of the
// renderer. The match frames are the figure the frame budget is about, run from a release build:
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" herofront_bench --benchmark_filter=MatchFrame
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <numeric>
#include <vector>

#include "app/App.h"
#include "app/Services.h"
#include "game/hud/UI.h"
#include "game/match/GameController.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/progression/PrefKeys.h"
#include "platform/core/RunSummary.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/GameContent.h"
#include "scenes/match/MatchScene.h"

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

// Frames past the opening of a match, so bots roam, fight and die while the frames are timed.
constexpr int kMatchWarmUpFrames = 150;
constexpr int kMatchTimedFrames = 300;

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    return values[at];
}

// CPU seconds of every thread of this process (the software rasteriser's threads included), a
// figure that a loaded machine disturbs far less than wall time.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A match leaves its scores and flags in statics; each run starts from a fresh match.
void ClearMatchStatics() {
    hf::RunSummary::Clear();
    hf::ScriptedInput::Reset();
    hf::GameController::blueScore = 0;
    hf::GameController::redScore = 0;
    hf::UI::win = false;
    hf::UI::lose = false;
}

// Which screen effects a timed match has on (the stored keys its scene reads when it starts).
struct PostEffects {
    bool ambient = false;
    bool blur = false;
};

// One whole frame of a team deathmatch with 10 bots and the autopilot playing the hero: input,
// physics, bots, animation, audio, shadow map, cameras, post effects, HUD, buffer swap. Reports
// the mean (the benchmark's time) and the 99th percentile of the frame times.
void TimeMatchFrames(benchmark::State& state, int quality, PostEffects effects) {
    hf::Log::SetEcho(false);
    std::string error;
    hf::Window* window = BenchWindow(error);
    if (!window) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    if (!hf::GameContent::Load(HEROFRONT_CONTENT_DIR, error)) {
        state.SkipWithError(("bad content: " + error).c_str());
        return;
    }
    hf::PlayerPrefs::UseMemoryStore();
    // The first-launch values first, so every variant plays the same match.
    hf::FirstLaunchGuard::WriteDefaultsIfFresh();
    hf::PlayerPrefs::SetInt(hf::prefs::ambient, effects.ambient ? 1 : 0);
    hf::PlayerPrefs::SetInt(hf::prefs::blur, effects.blur ? 1 : 0);
    ClearMatchStatics();
    std::vector<double> frames;
    frames.reserve(kMatchTimedFrames);
    double cpuStart = 0.0;
    double cpuSeconds = 0.0;
    {
        hf::Engine engine;
        hf::Application::SetHeadless(false);
        window->display().SetVSyncCount(0);  // measure the work, not the wait for the display
        hf::AppOptions options;
        options.autoplay = true;
        hf::AddServices(engine, options);
        hf::RegisterScenes(engine.scenes());
        hf::QualitySettings::SetQualityLevel(quality);
        engine.scenes().LoadNow(hf::MatchScene::kTeamDeathmatch);
        engine.RunFrames(kMatchWarmUpFrames, 1.0 / 60.0);
        cpuStart = ProcessCpuSeconds();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            engine.Step(1.0 / 60.0);
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        cpuSeconds = ProcessCpuSeconds() - cpuStart;
    }
    hf::Application::SetHeadless(true);
    hf::PlayerPrefs::Close();
    const double mean = std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(std::max<size_t>(1, frames.size()));
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    state.counters["cpu_ms"] = cpuSeconds * 1000.0 / static_cast<double>(std::max<size_t>(1, frames.size()));
}
void BM_MatchFrame(benchmark::State& state) { TimeMatchFrames(state, static_cast<int>(state.range(0)), {}); }
BENCHMARK(BM_MatchFrame)
    ->Name("MatchFrame")
    ->ArgName("quality")
    ->DenseRange(0, 2)
    ->Iterations(kMatchTimedFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The cost of each screen effect: the same match at the default quality (Medium) with
// effect 0 none, 1 ambient occlusion, 2 motion blur, 3 both. The hero turns and walks under the
// autopilot, so the blur has motion to smear.
void BM_MatchFramePost(benchmark::State& state) {
    const int effect = static_cast<int>(state.range(0));
    TimeMatchFrames(state, 1, PostEffects{.ambient = (effect & 1) != 0, .blur = (effect & 2) != 0});
}
BENCHMARK(BM_MatchFramePost)
    ->Name("MatchFramePost")
    ->ArgName("effect")
    ->DenseRange(0, 3)
    ->Iterations(kMatchTimedFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
