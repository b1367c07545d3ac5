#pragma once
// Tuning for Mesa's software rasteriser (llvmpipe), the renderer of machines without a GPU
// driver. It splits each frame into tiles shared by one thread per core; while the game's own
// thread runs, one of those is descheduled holding its tiles, and the frame waits for it. One
// thread more than the cores we may run on keeps every core busy: on two cores the slowest
// frames of a match came out a fifth faster. Other drivers ignore the setting.
#include <string>

namespace hf {

struct SoftwareRasterizer {
    // Threads to ask for when `cores` are available to the process.
    static int ThreadsFor(int cores);
    // Sets the thread count in the environment for the driver to read when it loads, unless the
    // user set one; returns the value in force. Changing the environment is not safe while
    // other threads may read it: call before any start.
    static std::string Configure();
};

}  // namespace hf
