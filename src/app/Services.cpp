#include "app/Services.h"

#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/PhysicsService.h"

namespace hf {

void AddServices(Engine& engine, const AppOptions& options) {
    (void)options;
    // Order matters: services run their hooks in the order they were added.
    // 1. input: clears the previous frame's edges, then applies scripted input
    engine.AddService<InputService>();
    // 2. window and its event pump (windowed runs only)
    // 3. UI event routing
    // 4. physics
    engine.AddService<PhysicsService>();
    // 5. navigation
    engine.AddService<NavigationService>();
    // 6. audio
    // 7. rendering (windowed runs only)
}

}  // namespace hf
