#pragma once
// Runs each scene's physics in the engine's fixed steps: sync moved objects, simulate, write
// dynamic bodies back, then trigger and collision callbacks (see PhysicsWorld::Step). Owns the
// engine-wide PhysicsSettings; creating a service starts from the defaults.
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSettings.h"

namespace hf {

class PhysicsService final : public EngineService {
public:
    PhysicsService();
    ~PhysicsService() override;
    PhysicsService(const PhysicsService&) = delete;
    PhysicsService& operator=(const PhysicsService&) = delete;

    // The service of the running engine, or null.
    static PhysicsService* Current();

    PhysicsSettings& settings() { return settings_; }

    void FixedStep(Scene& scene, float step) override;

private:
    PhysicsSettings settings_;
};

}  // namespace hf
