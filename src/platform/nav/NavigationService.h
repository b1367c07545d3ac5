#pragma once
// Builds a scene's navigation mesh when it is activated (after its Awake and OnEnable calls,
// so its colliders are registered) and moves its agents once a frame in the animation phase.
#include "platform/core/Engine.h"

namespace hf {

class NavigationService final : public EngineService {
public:
    void OnSceneActivated(Scene& scene) override;
    void Animate(Scene& scene, float dt) override;
};

}  // namespace hf
