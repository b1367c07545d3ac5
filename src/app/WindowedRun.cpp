/*
 * Runs the game in a window, frame by frame. RunWindowed sets up a WindowedLoop and hands its
 * Frame and Finish to FrameLoop::Run. Frame steps the engine and then waits out the frame's
 * budget, and the time measured there becomes the length of the next step. Finish reports the
 * totals and turns a missing screenshot into exit code 1.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/App.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/window/FrameLoop.h"
#include "platform/window/FramePacer.h"
#include "platform/window/PageState.h"
#include "platform/window/SdlDisplay.h"
#include "platform/window/Window.h"

namespace hf {
namespace {

// A stall (a breakpoint, a dragged window) must not hand the game one huge step.
constexpr double kLongestFrame = 0.25;
// The first step has no measured frame before it, so it takes this length.
constexpr double kFirstFrame = 1.0 / 60.0;

std::string FrameReport(long long frames, double wallSeconds) {
    std::ostringstream s;
    s.precision(2);
    s << std::fixed << "Windowed run: " << frames << " frames in " << wallSeconds << " s, "
      << (frames > 0 ? wallSeconds * 1000.0 / static_cast<double>(frames) : 0.0) << " ms a frame";
    return s.str();
}

}  // namespace

namespace {

// The loop's own state, on the heap: in a browser the loop outlives RunWindowed's frame.
struct WindowedLoop {
    Engine& engine;
    const AppOptions& options;
    SdlDisplay& display;
    bool capture = false;
    long long frames = 0;  // 0: until quit
    FramePacer pacer;
    double dt = kFirstFrame;
    double wall = 0.0;
    long long run = 0;
    int code = 0;
    std::function<void(long long, long long)> finished;

    std::string scene;  // the active scene as last told to the page

    void PublishScene() {
        const std::string now = engine.activeScene() ? engine.activeScene()->name() : "";
        if (now == scene) return;
        scene = now;
        PageState::Set("scene", scene);
    }

    // One frame; false once the run is over.
    bool Frame() {
        if (engine.quitRequested()) return false;
        // Asked for before the step that draws the picture: with --frames 120 that is when run is
        // 119, with the default of 1 it is the first step.
        if (capture && run == frames - 1) Screenshot::Capture(options.screenshot);
        engine.Step(capture ? options.fixedDt : dt);
        ++run;
        PublishScene();
        if (frames > 0 && run >= frames) return false;
        if (options.seconds && Time::timeAsDouble() >= *options.seconds) return false;
        const bool paced = capture || FrameLoop::BrowserPaced();
        const double budget = paced ? 0.0
                                    : FramePacer::FrameBudget(Application::targetFrameRate(), display.vSyncCount(),
                                                              display.swapSynced(), display.refreshRate());
        const double elapsed = pacer.Wait(budget);
        wall += elapsed;
        // The game's step is capped but wall is not: a 3 s stall adds 3 to wall and 0.25 to the
        // next step.
        dt = std::clamp(elapsed, 0.0, kLongestFrame);
        return true;
    }

    void Finish() {
        // When --frames or --seconds ends the run, Frame returns before its wait, so the last
        // step's time is collected here.
        wall += pacer.Wait(0.0);
        Log::Info(FrameReport(run, wall));
        if (finished) finished(run, std::llround(wall * 1000.0));
        if (!capture) return;
        std::error_code ec;
        // A picture still pending counts as unwritten, even if a file already lies at that path.
        if (Screenshot::pendingCount() > 0 || !std::filesystem::exists(options.screenshot, ec)) {
            Log::Error("The screenshot was not written: " + options.screenshot);
            code = 1;
        }
    }
};

}  // namespace

int RunWindowed(Engine& engine, const AppOptions& options, Window& window,
                std::function<void(long long frames, long long wallMs)> finished) {
    // Both callbacks below hold this pointer, so the state lives as long as the loop keeps either
    // of them.
    auto loop = std::make_shared<WindowedLoop>(WindowedLoop{engine, options, window.display()});
    loop->finished = std::move(finished);
    loop->capture = !options.screenshot.empty();
    loop->frames = options.frames.value_or(loop->capture ? 1 : 0);
    if (loop->capture) loop->display.SetVSyncCount(0);  // nobody watches: no reason to wait for the display
    // The returned time is dropped, so what came before the loop doesn't count towards wall.
    loop->pacer.Wait(0.0);
    FrameLoop::Run([loop] { return loop->Frame(); }, [loop] { loop->Finish(); });
    return loop->code;
}

}  // namespace hf
