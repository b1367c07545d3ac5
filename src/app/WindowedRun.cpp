/*
 * Steps the engine until something ends the run, giving each step the measured time of the frame
 * before it, or the fixed step when a screenshot is wanted. Afterwards it logs the average frame
 * time and turns a missing picture into exit code 1.
 */
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/App.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/window/FramePacer.h"
#include "platform/window/SdlDisplay.h"
#include "platform/window/Window.h"

namespace hf {
namespace {

// A stall (a breakpoint, a dragged window) must not hand the game one huge step.
constexpr double kLongestFrame = 0.25;
// The first step has no earlier frame to measure.
constexpr double kFirstFrame = 1.0 / 60.0;

std::string FrameReport(long long frames, double wallSeconds) {
    std::ostringstream s;
    s.precision(2);
    s << std::fixed << "Windowed run: " << frames << " frames in " << wallSeconds << " s, "
      << (frames > 0 ? wallSeconds * 1000.0 / static_cast<double>(frames) : 0.0) << " ms a frame";
    return s.str();
}

}  // namespace

int RunWindowed(Engine& engine, const AppOptions& options, Window& window) {
    const bool capture = !options.screenshot.empty();
    // A screenshot without --frames takes a single frame.
    const long long frames = options.frames.value_or(capture ? 1 : 0);  // 0: until quit
    SdlDisplay& display = window.display();
    if (capture) display.SetVSyncCount(0);  // nobody watches: no reason to wait for the display
    FramePacer pacer;
    // The result is dropped, so time spent before the loop counts toward no frame.
    pacer.Wait(0.0);
    double dt = kFirstFrame;
    double wall = 0.0;
    long long run = 0;
    while (!engine.quitRequested()) {
        // Requested before the last step so that step can serve it: with --frames 3, `run` is 2
        // here.
        if (capture && run == frames - 1) Screenshot::Capture(options.screenshot);
        engine.Step(capture ? options.fixedDt : dt);
        ++run;
        if (frames > 0 && run >= frames) break;
        if (options.seconds && Time::timeAsDouble() >= *options.seconds) break;
        const double budget = capture ? 0.0
                                      : FramePacer::FrameBudget(Application::targetFrameRate(), display.vSyncCount(),
                                                                display.swapSynced(), display.refreshRate());
        const double elapsed = pacer.Wait(budget);
        // The total keeps the real time while the game gets the capped one: a 0.4 s stall adds 0.4
        // here but steps 0.25.
        wall += elapsed;
        dt = std::clamp(elapsed, 0.0, kLongestFrame);
    }
    // The breaks above leave before the pacing call, so the last frame's time is added here.
    wall += pacer.Wait(0.0);
    Log::Info(FrameReport(run, wall));
    if (!capture) return 0;
    std::error_code ec;
    // With the error_code overload a failed lookup counts as a missing file instead of throwing.
    if (Screenshot::pendingCount() > 0 || !std::filesystem::exists(options.screenshot, ec)) {
        Log::Error("The screenshot was not written: " + options.screenshot);
        return 1;
    }
    return 0;
}

}  // namespace hf
