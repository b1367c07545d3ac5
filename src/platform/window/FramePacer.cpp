#include "platform/window/FramePacer.h"

#include <algorithm>
#include <thread>

namespace hf {

double FramePacer::FrameBudget(int targetFrameRate, int vSyncCount, bool swapSynced, int refreshRate) {
    // A target caps the rate in every case; under working sync it matters only below the
    // display's rate, since the swap already waits.
    if (targetFrameRate > 0) return 1.0 / static_cast<double>(targetFrameRate);
    if (vSyncCount > 0 && !swapSynced) {
        return static_cast<double>(vSyncCount) / static_cast<double>(refreshRate > 0 ? refreshRate : 60);
    }
    return 0.0;
}

double FramePacer::Wait(double budget) {
    const Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 0.0;
    }
    const auto target = last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budget));
    if (budget > 0.0 && now < target) std::this_thread::sleep_until(target);
    const Clock::time_point end = Clock::now();
    const double elapsed = std::chrono::duration<double>(end - last_).count();
    last_ = end;
    return elapsed;
}

}  // namespace hf
