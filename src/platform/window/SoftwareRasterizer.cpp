#include "platform/window/SoftwareRasterizer.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace hf {
namespace {

constexpr const char* kThreadsVariable = "LP_NUM_THREADS";
constexpr int kMostThreads = 16;  // the rasteriser's own limit

// Cores this process may run on (a `taskset` or container limit counts, not the machine's).
int AvailableCores() {
#if !defined(__EMSCRIPTEN__)  // a page has no affinity to ask for
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace

int SoftwareRasterizer::ThreadsFor(int cores) { return std::clamp(cores + 1, 2, kMostThreads); }

std::string SoftwareRasterizer::Configure() {
    if (const char* set = std::getenv(kThreadsVariable)) return set;
    const std::string threads = std::to_string(ThreadsFor(AvailableCores()));
    setenv(kThreadsVariable, threads.c_str(), 0);
    return threads;
}

}  // namespace hf
