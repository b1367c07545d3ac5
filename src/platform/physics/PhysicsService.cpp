#include "platform/physics/PhysicsService.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace hf {
namespace {
PhysicsService* g_current = nullptr;
}  // namespace

PhysicsService::PhysicsService() {
    if (g_current) Log::Error("A second PhysicsService was created while one is running");
    g_current = this;
}

PhysicsService::~PhysicsService() {
    if (g_current == this) g_current = nullptr;
}

PhysicsService* PhysicsService::Current() { return g_current; }

void PhysicsService::FixedStep(Scene& scene, float step) {
    // Scenes without colliders never made a world and have nothing to step.
    if (auto* world = scene.findExtension<PhysicsWorld>()) world->Step(step);
}

}  // namespace hf
