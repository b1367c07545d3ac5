#pragma once
// The game's one window: an SDL window with an OpenGL 3.3 core context, current on the main
// thread while it is open. Opening it installs its SdlDisplay as the Screen backend; closing
// it restores the headless one. Only the windowed run opens it; headless runs never touch SDL
// video.
#include <memory>
#include <string>

struct SDL_Window;

namespace hf {

class SdlDisplay;

struct WindowSettings {
    std::string title = "Herofront";
    int width = 1280;  // window size in screen points (pixels on ordinary displays)
    int height = 720;
    bool fullScreen = false;
    int vSyncCount = 1;  // 0: off
};

class Window {
public:
    // Null when no display or no GL 3.3 core context is available; `error` says why.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    // The open window, or null.
    static Window* Main();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the drawable area in pixels (what the renderer draws and Input reports).
    int pixelWidth() const;
    int pixelHeight() const;
    // Size in screen points (what SDL's mouse coordinates use).
    int pointWidth() const;
    int pointHeight() const;

    // Bits of the window's own depth buffer (0: none; the renderer then draws into targets).
    int depthBits() const { return depthBits_; }

    void Swap();
    void SetTitle(const std::string& title);

    SDL_Window* sdl() const { return window_; }
    SdlDisplay& display() { return *display_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    int depthBits_ = 0;
    std::unique_ptr<SdlDisplay> display_;
};

}  // namespace hf
