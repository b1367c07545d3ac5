#include "app/Services.h"

#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/ui/UiService.h"

namespace hf {

void AddServices(Engine& engine, const AppOptions& options) {
    (void)options;
    // Order matters: services run their hooks in the order they were added.
    // 1. input: clears the previous frame's edges, then applies scripted input
    engine.AddService<InputService>();
    // 2. window and its event pump (windowed runs only)
    // 3. UI event routing
    engine.AddService<UiService>();
    // 4. physics
    // 5. navigation
    // 6. audio: mixes every voice for the frame in its Render hook (silent when headless)
    engine.AddService<AudioService>();
    // 7. rendering (windowed runs only)
}

}  // namespace hf
