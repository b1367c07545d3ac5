#pragma once
// Drives the windowed frame loop. On the desktop Run calls `frame` in place until it returns
// false, then `done`, and returns. In a browser the page must get control back after every
// frame, so Run hands `frame` to the browser's animation-frame loop and never returns to its
// caller: the caller's stack frame (and what lives in it) stays in place for the loop, and
// `done` is called from the last frame.
#include <functional>

namespace hf::FrameLoop {

void Run(std::function<bool()> frame, std::function<void()> done);
// True when frames come from the browser's loop: the browser paces them, so nobody sleeps.
bool BrowserPaced();

}  // namespace hf::FrameLoop
