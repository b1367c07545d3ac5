#pragma once
// Paces the windowed loop: with vertical sync working the buffer swap waits for the display;
// the loop also sleeps to the target frame time (Application::targetFrameRate, which the game
// sets from its "max_fps" setting) whenever one is set, so a cap below the display's rate holds
// and a cap above it holds where the driver grants no sync. With no target and sync asked for
// but not granted, the loop sleeps to the display's rate. Only the windowed loop reads the
// wall clock; game rules get their time from the engine.
#include <chrono>

namespace hf {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Seconds a frame should last at least; 0 means do not wait.
    static double FrameBudget(int targetFrameRate, int vSyncCount, bool swapSynced, int refreshRate);

    // Sleeps until `budget` seconds have passed since the previous call returned (the first
    // call only starts the clock). Returns the wall seconds since the previous return.
    double Wait(double budget);

private:
    Clock::time_point last_{};
    bool started_ = false;
};

}  // namespace hf
