#include "platform/window/Window.h"

#include <SDL.h>

#include "platform/render/gl/Gl.h"
#include "platform/render/gl/GlDialect.h"

#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/window/SdlDisplay.h"
#include "platform/window/SoftwareRasterizer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace hf {
namespace {

Window* g_main = nullptr;

#if defined(__SANITIZE_ADDRESS__)
// The GL driver and D-Bus keep allocations for the life of the process and unload themselves
// at exit, after which the leak checker sees them as leaks from an unknown module. Keeping
// every loaded library resident lets those be attributed (and the D-Bus one ignored).
int PinLibrary(dl_phdr_info* info, size_t, void*) {
    if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}
void PinLoadedLibraries() { dl_iterate_phdr(PinLibrary, nullptr); }
#else
void PinLoadedLibraries() {}
#endif

// SDL falls back to drivers that show nothing when there is no display. Those count as no
// display unless someone picked one on purpose (SDL_VIDEODRIVER).
bool ShowsNothing(const char* driver) {
    const std::string d = driver ? driver : "";
    return (d == "offscreen" || d == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

bool InitVideo(std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    SoftwareRasterizer::Configure();  // before SDL loads the GL driver
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
        error = std::string("no display; SDL offers only its '") + SDL_GetCurrentVideoDriver() + "' driver";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // Controllers are optional: a machine without them (or without permission) still plays.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("Game controllers are not available: ") + SDL_GetError());
    }
    return true;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    if (!InitVideo(error)) return nullptr;
    // GL 3.3 core on the desktop; ES 3.0 (WebGL 2) in a browser.
    const bool es = GlDialect::IsEs();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // With a depth buffer the scene can be drawn straight into the window when nothing needs a
    // target of its own (multisampling, scaling, post effects).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.width, settings.height, flags);
    if (!w->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string(es ? "no WebGL 2 context: " : "no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
#if !defined(__EMSCRIPTEN__)
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version()) + ", 3.3 is needed";
        return nullptr;
    }
#endif
    PinLoadedLibraries();
    if (SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &w->depthBits_) != 0) w->depthBits_ = 0;
    Log::Info(std::string("Window opened: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    w->display_ = std::make_unique<SdlDisplay>(w->window_);
    w->display_->SetVSyncCount(settings.vSyncCount);
    // Opened as a window first, so leaving full screen returns to the size asked for.
    if (settings.fullScreen) w->display_->SetFullScreen(true);
    Screen::SetDisplayBackend(w->display_.get());
    g_main = w.get();
    return w;
}

Window* Window::Main() { return g_main; }

Window::~Window() {
    if (display_ && &Screen::backend() == display_.get()) Screen::SetDisplayBackend(nullptr);
    if (g_main == this) g_main = nullptr;
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::pixelWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(window_, &w, nullptr);
    return w;
}

int Window::pixelHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &h);
    return h;
}

int Window::pointWidth() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int Window::pointHeight() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

}  // namespace hf
