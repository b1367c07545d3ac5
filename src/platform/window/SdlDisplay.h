#pragma once
// The Screen backend of the SDL window: resolution, full screen, vertical sync.
//
// Full screen keeps the desktop's mode (borderless) unless SetResolution asks for one of the
// display's modes. When the driver cannot sync to the display (a virtual display, some
// drivers), vSyncCount still reports the request and swapSynced() is false, so the frame
// loop paces itself to the display's rate instead.
#include <vector>

#include "platform/device/Screen.h"

struct SDL_Window;

namespace hf {

class SdlDisplay final : public DisplayBackend {
public:
    explicit SdlDisplay(SDL_Window* window) : window_(window) {}

    Resolution current() const override;
    std::vector<Resolution> supported() const override;
    void SetResolution(int width, int height, bool fullScreen) override;
    bool fullScreen() const override;
    void SetFullScreen(bool on) override;
    void SetVSyncCount(int count) override;
    int vSyncCount() const override { return vSync_; }

    // True when buffer swaps wait for the display.
    bool swapSynced() const { return synced_; }
    // Refresh rate of the window's display (60 when the display does not say).
    int refreshRate() const;

private:
    struct Rect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };
    void EnterDesktopFullScreen();
    void PlaceNativeWindow(bool fullScreen);

    SDL_Window* window_;
    Rect windowed_;  // where the window was before it went full screen
    int vSync_ = 0;
    bool synced_ = false;
    bool warnedNoSync_ = false;
};

}  // namespace hf
