#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Profiler.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/NameGenerator.h"

namespace hf {
namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine(EngineConfig config) : config_(config) {
    if (g_current) Log::Error("A second engine was started while one is running");
    g_current = this;
    Time::Reset();
    Time::SetFixedDeltaTime(config_.fixedDeltaTime);
    Random::InitState(config_.seed);
    // The name generator skips names it drew lately; a new engine's seed must draw the same
    // names as the previous one's, so that memory starts over too.
    NameGenerator::ForgetRecent();
    scenes_.engine_ = this;
}

Engine::~Engine() {
    // Scenes go before services: components may still talk to a service while torn down.
    scenes_.pending_.reset();
    scenes_.UnloadActive();
    services_.clear();
    scenes_.engine_ = nullptr;
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }

void Engine::NotifyActivated(Scene& scene) {
    for (auto& s : services_) s->OnSceneActivated(scene);
}

void Engine::NotifyUnloading(Scene& scene) {
    for (auto& s : services_) s->OnSceneUnloading(scene);
}

void Engine::RunFixedSteps(Scene& scene) {
    const double step = Time::fixedDeltaTimeAsDouble();
    // A small tolerance so a frame time equal to the fixed step gives exactly one step.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        Time::fixedTime_ += step;
        Time::inFixedStep_ = true;
        scene.FixedUpdate();
        for (auto& s : services_) s->FixedStep(scene, static_cast<float>(step));
        scene.routines().RunFixedStep();
        Time::inFixedStep_ = false;
    }
}

void Engine::Step(double dt) {
    StepPhases(dt);
    Profiler::EndFrame();
}

void Engine::StepPhases(double dt) {
    HF_PROFILE_SCOPE("frame");
    dt = std::max(dt, 0.0);
    Scene* const frameScene = scenes_.active();
    if (frameScene) frameScene->BeginFrame();
    // A paused scene's game time stands still; the wall clock (unscaled time) goes on.
    const bool paused = frameScene && frameScene->pausedFrame();
    const double scaled = paused ? 0.0 : dt * Time::timeScale_;
    // 1. time
    Time::unscaledDeltaTime_ = static_cast<float>(dt);
    Time::deltaTime_ = static_cast<float>(scaled);
    Time::unscaledTime_ += dt;
    Time::time_ += scaled;
    ++Time::frameCount_;

    // 2. input
    for (auto& s : services_) s->BeginFrame();

    Scene* scene = scenes_.active();
    if (scene) {
        // 3. fixed steps
        fixedAccumulator_ += std::min(scaled, static_cast<double>(config_.maximumDeltaTime));
        if (!paused) {
            HF_PROFILE_SCOPE("fixed steps");
            RunFixedSteps(*scene);
        }
        // 4. starts, 5. update, 6. routines
        {
            HF_PROFILE_SCOPE("update");
            scene->RunStarts();
            scene->Update();
        }
        if (!paused) {
            HF_PROFILE_SCOPE("routines");
            scene->routines().RunFrame();
        }
        // 7. animation, 8. late update, 9. render
        if (!paused) {
            for (auto& s : services_) s->Animate(*scene, Time::deltaTime_);
        }
        {
            HF_PROFILE_SCOPE("late update");
            scene->LateUpdate();
        }
        {
            HF_PROFILE_SCOPE("render");
            for (auto& s : services_) s->Render(*scene);
        }
        // 10. end of frame
        if (!paused) scene->routines().RunEndOfFrame();
        // 11. cleanup
        HF_PROFILE_SCOPE("cleanup");
        scene->ProcessDestroys();
    }
    scenes_.StepBackgroundLoad();
    scenes_.ApplyPendingSwitch();
    for (auto& s : services_) s->EndFrame();
}

void Engine::RunFrames(long long count, double dt) {
    for (long long i = 0; i < count && !quitRequested_; ++i) Step(dt);
}

}  // namespace hf
