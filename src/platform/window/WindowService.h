#pragma once
// The window's event pump, run each frame right after the input service has opened the
// frame's input: feeds keys, mouse, typed text, touches and game controllers into Input's
// state, follows Input's cursor lock and visibility, turns the window's close button into an
// engine quit, and F11 or Alt+Enter into a full screen toggle. Losing focus releases held keys
// and the mouse; a click in the window grabs it again (that click does not reach the game).
//
// Typed text is collected while the cursor is free (menus, name entry) and not while it is
// locked for play, so on-screen keyboards do not pop up mid-match.
//
// F11 and Alt+Enter toggle full screen (the desktop's resolution); the renderer follows the
// drawable's new size on the next frame.
#include <map>
#include <memory>

#include "platform/core/Engine.h"

struct _SDL_GameController;
union SDL_Event;

namespace hf {

class Window;
class SdlInputTranslator;

class WindowService final : public EngineService {
public:
    // `mouseAsTouch`: the mouse plays finger 0 so touch controls can be tried on a desktop.
    WindowService(Window& window, bool mouseAsTouch);
    ~WindowService() override;

    void BeginFrame() override;

    int connectedControllers() const { return static_cast<int>(controllers_.size()); }
    // The window lost focus while play held the mouse: it stays free until a click in the window.
    bool grabSuspended() const { return grabSuspended_; }
    // The keys that switch between window and full screen (SDL scancode and key modifiers).
    static bool IsFullScreenToggle(int scancode, int modifiers);

private:
    void SyncCursor();
    void SyncTextInput();
    void Pump();
    bool HandleWindowEvent(const SDL_Event& e);
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);

    Window& window_;
    std::unique_ptr<SdlInputTranslator> translator_;
    std::map<int, _SDL_GameController*> controllers_;  // by joystick instance id
    bool mouseAsTouch_ = false;
    int cursorState_ = -1;  // what was last applied: -1 nothing yet, else locked*2 + visible
    int textInput_ = -1;
    bool grabSuspended_ = false;
};

}  // namespace hf
