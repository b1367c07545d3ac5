#include "platform/window/WindowService.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/window/SdlDisplay.h"
#include "platform/window/SdlInputTranslator.h"
#include "platform/window/Window.h"

namespace hf {

bool WindowService::IsFullScreenToggle(int scancode, int modifiers) {
    return scancode == SDL_SCANCODE_F11 || (scancode == SDL_SCANCODE_RETURN && (modifiers & KMOD_ALT) != 0);
}

namespace {

// A browser's SDL learns of the touch screen only with its first touch; the page knows at once,
// and the match's controls are chosen before anyone touches.
bool ScreenHasTouch() {
#if defined(__EMSCRIPTEN__)
    return EM_ASM_INT({ return (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) ? 1 : 0; }) != 0;
#else
    return SdlInputTranslator::TouchScreenCount() > 0;
#endif
}

}  // namespace

WindowService::WindowService(Window& window, bool mouseAsTouch)
    : window_(window), translator_(std::make_unique<SdlInputTranslator>(Input::state())), mouseAsTouch_(mouseAsTouch) {
    translator_->SetMouseAsTouch(mouseAsTouch);
    // Synthetic mouse events from touches would double every tap; the touches come themselves.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A touchpad is a touch device too, but not a touch screen: it keeps desktop play.
    Input::state().SetTouchSupported(mouseAsTouch || ScreenHasTouch());
    // Controllers plugged in before start arrive as "device added" events on the first pump.
}

// Must run before the Window is destroyed, because that shuts down the controller subsystem these
// handles belong to.
WindowService::~WindowService() {
    for (auto& c : controllers_) SDL_GameControllerClose(c.second);
    controllers_.clear();
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
}

void WindowService::BeginFrame() {
    SyncCursor();
    SyncTextInput();
    translator_->SetSurface(window_.pointWidth(), window_.pointHeight(), window_.pixelWidth(), window_.pixelHeight());
    Pump();
}

void WindowService::SyncCursor() {
    // A mouse that plays a finger must keep moving over the screen, so it is never grabbed.
    const bool locked = Input::cursorLocked() && !mouseAsTouch_ && !grabSuspended_;
    const bool visible = Input::cursorVisible();
    // Both flags go in one number, so one compare finds a change: locked and hidden is 2, free and
    // visible is 1.
    const int wanted = (locked ? 2 : 0) + (visible ? 1 : 0);
    translator_->SetCursorLocked(locked);
    if (wanted == cursorState_) return;
    cursorState_ = wanted;
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(visible && !locked ? SDL_ENABLE : SDL_DISABLE);
}

void WindowService::SyncTextInput() {
    // Follows Input's lock and not the suspended grab, so losing focus during play does not start
    // text input.
    const int wanted = Input::cursorLocked() ? 0 : 1;
    if (wanted == textInput_) return;
    textInput_ = wanted;
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void WindowService::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (!HandleWindowEvent(e)) translator_->Handle(e);
    }
}

bool WindowService::HandleWindowEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            if (Engine* engine = Engine::Current()) engine->RequestQuit();
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // A key let go while another window has focus sends no release here and would stay
                // held.
                translator_->ReleaseAll();
                // Another window has the player's attention: let the mouse go there.
                grabSuspended_ = true;
                SyncCursor();
            }
            // Other window events end here too: BeginFrame reads the size afresh, so a resize
            // needs no handling.
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (!grabSuspended_) return false;
            // The click that brings the player back grabs the mouse and fires nothing.
            grabSuspended_ = false;
            SyncCursor();
            return true;
        // For an added device `which` is a device index, for a removed one the joystick instance
        // id.
        case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); return true;
        case SDL_KEYDOWN:
            // Holding the key sends repeats, which would flip the mode back and forth.
            if (IsFullScreenToggle(e.key.keysym.scancode, e.key.keysym.mod) && !e.key.repeat) {
                Screen::SetFullScreen(!Screen::fullScreen());
                return true;
            }
            return false;
        default: return false;
    }
}

void WindowService::OpenController(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (controllers_.count(id)) {
        SDL_GameControllerClose(pad);  // already open: SDL hands out a second reference
        return;
    }
    controllers_[id] = pad;
    Input::state().SetGamepadConnected(true);
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void WindowService::CloseController(int instanceId) {
    auto it = controllers_.find(instanceId);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    // All pads share one gamepad state, so it is cleared only when the last one goes; otherwise a
    // stick held while unplugging would keep its value.
    if (controllers_.empty()) {
        InputState& s = Input::state();
        s.SetGamepadConnected(false);
        for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a) s.SetGamepadAxis(static_cast<GamepadAxis>(a), 0.0f);
        for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
            s.SetGamepadButton(static_cast<GamepadButton>(b), false);
        }
    }
    Log::Info("Game controller disconnected");
}

}  // namespace hf
