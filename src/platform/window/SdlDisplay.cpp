/*
 * Answers size, mode and refresh queries by asking SDL afresh, and applies full screen and sync
 * changes to a window owned elsewhere. SetResolution takes an exact display mode when there is one
 * and otherwise shares EnterDesktopFullScreen with SetFullScreen. That method records the windowed
 * rectangle, which PlaceNativeWindow uses again on the way back. The sync request and whether the
 * driver granted it are kept apart.
 */
#include "platform/window/SdlDisplay.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace hf {
namespace {
constexpr int kFallbackRefresh = 60;
}

int SdlDisplay::refreshRate() const {
    SDL_DisplayMode mode{};
    // SDL returns a negative index on failure; the first display is asked instead.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return kFallbackRefresh;
    return mode.refresh_rate;
}

Resolution SdlDisplay::current() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h, refreshRate()};
}

std::vector<Resolution> SdlDisplay::supported() const {
    std::vector<Resolution> out;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        const Resolution r{mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : kFallbackRefresh};
        // Modes that differ only in pixel format look identical here, so each size and rate is
        // listed once.
        if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    }
    // A failed count is negative and skips the loop, so callers still get one entry.
    if (out.empty()) out.push_back(current());
    return out;
}

void SdlDisplay::SetResolution(int width, int height, bool fullScreen) {
    if (!fullScreen) {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, width, height);
        return;
    }
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest{};
    // SDL may offer a larger mode than the one wanted: 1000x700 could yield 1024x768, which the
    // size check turns down.
    if (SDL_GetClosestDisplayMode(display, &wanted, &closest) && closest.w == width && closest.h == height) {
        // The mode has to be set first, because real full screen switches to the window's stored
        // mode.
        SDL_SetWindowDisplayMode(window_, &closest);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
    } else {
        Log::Info("Full screen at " + std::to_string(width) + "x" + std::to_string(height) +
                  " is not a mode of this display; using the desktop's");
        EnterDesktopFullScreen();
    }
}

// SDL's desktop full screen flag includes this bit, so both kinds count.
bool SdlDisplay::fullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlDisplay::SetFullScreen(bool on) {
    if (on == fullScreen()) return;
    if (on) {
        EnterDesktopFullScreen();
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    PlaceNativeWindow(false);
}

void SdlDisplay::EnterDesktopFullScreen() {
    // Recorded only while windowed; a second call would otherwise overwrite the rectangle with the
    // full screen one.
    if (!fullScreen()) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    PlaceNativeWindow(true);
}

// On X a window manager makes a window full screen; without one (a bare X server such as
// Xvfb, a kiosk) nobody does, while SDL already reports the display's size, so the picture
// would fill only the old window's corner. Placing the X window ourselves is what a window
// manager would do, and a no-op under one that already did it.
void SdlDisplay::PlaceNativeWindow(bool fullScreen) {
#if !defined(SDL_VIDEO_DRIVER_X11)
    (void)fullScreen;  // no X here (the browser build): the page places the canvas
#else
    SDL_SysWMinfo info;
    // SDL needs the version filled in before it will fill the rest.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return;
    SDL_Rect r{windowed_.x, windowed_.y, windowed_.w, windowed_.h};
    if (fullScreen && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &r) != 0) return;
    // The saved rectangle is still all zeros if desktop full screen was never entered, and then
    // the window stays where it is.
    if (r.w <= 0 || r.h <= 0) return;
    XMoveResizeWindow(info.info.x11.display, info.info.x11.window, r.x, r.y, static_cast<unsigned>(r.w),
                      static_cast<unsigned>(r.h));
    XFlush(info.info.x11.display);
#endif
}

void SdlDisplay::SetVSyncCount(int count) {
    vSync_ = std::max(0, count);
    if (vSync_ == 0) {
        SDL_GL_SetSwapInterval(0);
        synced_ = false;
        return;
    }
    // A driver may refuse longer intervals, so a refused 2 is retried as 1, and either success
    // counts as synced.
    synced_ = SDL_GL_SetSwapInterval(vSync_) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    if (!synced_ && !warnedNoSync_) {
        Log::Info("Vertical sync is not available here; frames are paced to the display rate by the clock");
        warnedNoSync_ = true;
    }
}

}  // namespace hf
