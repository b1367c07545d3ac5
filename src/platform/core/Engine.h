#pragma once
// The engine: owns the scene manager and the services, and runs the frame loop.
//
// One frame, in this fixed order (tested):
//   1. time        Time advances by the frame time (scaled by timeScale)
//   2. input       services' BeginFrame (input polling)
//   3. fixed steps as many as the accumulated time allows: FixedUpdate, then services'
//                  FixedStep (physics step, trigger and collision callbacks), then
//                  fixed-step routine waits
//   4. starts      Start of components that have not started yet
//   5. update      Update
//   6. routines    timed routines whose wait is over
//   7. animation   services' Animate
//   8. late update LateUpdate
//   9. render      services' Render
//  10. end of frame routines waiting for the end of the frame
//  11. cleanup     destruction of destroyed objects, then a pending scene switch, then
//                  services' EndFrame
//
// A frame of a paused scene (Scene::SetPaused) keeps game time where it is and skips the fixed
// steps, the routines (3, 6, 10) and the animation (7); starts, update and late update reach
// only the objects that run while paused; input, render and cleanup run as ever.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/SceneManager.h"

namespace hf {

class Scene;

// A subsystem plugged into the frame loop (input, physics, rendering, audio...).
class EngineService {
public:
    virtual ~EngineService() = default;
    // After the scene's Awake and OnEnable calls, before its first frame.
    virtual void OnSceneActivated(Scene&) {}
    // Before the scene's objects are destroyed.
    virtual void OnSceneUnloading(Scene&) {}
    virtual void BeginFrame() {}
    virtual void FixedStep(Scene&, float /*step*/) {}
    virtual void Animate(Scene&, float /*dt*/) {}
    virtual void Render(Scene&) {}
    virtual void EndFrame() {}
};

struct EngineConfig {
    uint64_t seed = 0;
    double fixedDeltaTime = 1.0 / 60.0;
    // The longest frame time the fixed-step accumulator accepts, so a stall cannot start a
    // spiral of catch-up steps.
    float maximumDeltaTime = 1.0f / 3.0f;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine running right now (one at a time), or null.
    static Engine* Current();

    SceneManager& scenes() { return scenes_; }
    Scene* activeScene() const { return scenes_.active(); }

    template <class S, class... Args>
    S& AddService(Args&&... args) {
        auto s = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *s;
        services_.push_back(std::move(s));
        return ref;
    }
    template <class S>
    S* GetService() const {
        for (const auto& s : services_) {
            if (auto* t = dynamic_cast<S*>(s.get())) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<EngineService>>& services() const { return services_; }

    // Runs one frame of `dt` unscaled seconds.
    void Step(double dt);
    void RunFrames(long long count, double dt);

    // Application quit: the run loop stops after the current frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    const EngineConfig& config() const { return config_; }

private:
    friend class SceneManager;
    void NotifyActivated(Scene& scene);
    void NotifyUnloading(Scene& scene);
    void RunFixedSteps(Scene& scene);
    void StepPhases(double dt);

    EngineConfig config_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<EngineService>> services_;
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
};

}  // namespace hf
