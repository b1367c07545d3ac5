#include "app/Services.h"

#include "app/SceneChain.h"
#include "app/autopilot/Autopilot.h"
#include "platform/anim/AnimationService.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/PhysicsService.h"
#include "platform/render/Renderer.h"
#include "platform/ui/PerfOverlay.h"
#include "platform/ui/UiService.h"
#include "platform/window/Window.h"
#include "platform/window/WindowService.h"

namespace hf {

void AddServices(Engine& engine, const AppOptions& options, std::vector<ScriptStep> script) {
    // Order matters: services run their hooks in the order they were added.
    // Windowed runs open the window before this; headless runs have none and never touch SDL.
    Window* window = Window::Main();
    // 0. the demo autopilot (--autoplay): queues this frame's keys and mouse motion before the
    //    input service applies scripted input
    if (options.autoplay) {
        AutopilotSkill skill = AutopilotSkill::Average();
        AutopilotSkill::FromName(options.autoplaySkill, skill);  // the option's check lets only the names through
        engine.AddService<Autopilot>(skill);
    }
    //    and the front-end script (--script), the same way
    if (!script.empty()) engine.AddService<InputScript>(std::move(script));
    //    the chain of scenes the run goes through, for the summary
    engine.AddService<SceneChain>();
    // 1. input: clears the previous frame's edges, then applies scripted input
    engine.AddService<InputService>();
    if (!window && options.touch) Input::state().SetTouchSupported(true);  // headless touch play
    // 2. window and its event pump (windowed runs only)
    if (window) engine.AddService<WindowService>(*window, options.touch);
    // 3. UI event routing
    engine.AddService<UiService>();
    // 3b. the F3 frame-time overlay (windowed runs only; off it checks one key)
    if (window) engine.AddService<PerfOverlay>();
    // 4. physics
    engine.AddService<PhysicsService>();
    // 5. navigation
    engine.AddService<NavigationService>();
    // 5b. animation: animators, then rig layers, after Update and routines, before LateUpdate
    engine.AddService<AnimationService>();
    // 6. audio: mixes every voice for the frame in its Render hook (silent when headless)
    engine.AddService<AudioService>();
    // 7. rendering (windowed runs only)
    if (window) engine.AddService<Renderer>(*window);
}

}  // namespace hf
