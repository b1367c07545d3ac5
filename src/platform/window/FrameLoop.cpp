#include "platform/window/FrameLoop.h"

#include <memory>
#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace hf::FrameLoop {
namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<void()> done;
};

#if defined(__EMSCRIPTEN__)
void BrowserFrame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    loop->done();
}
#endif

}  // namespace

void Run(std::function<bool()> frame, std::function<void()> done) {
#if defined(__EMSCRIPTEN__)
    // Lives as long as the page: the loop may run until the tab closes.
    auto* loop = new Loop{std::move(frame), std::move(done)};
    emscripten_set_main_loop_arg(BrowserFrame, loop, 0, 1);
#else
    while (frame()) {
    }
    done();
#endif
}

bool BrowserPaced() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    return false;
#endif
}

}  // namespace hf::FrameLoop
