/*
 * Routes SDL events through Handle to handlers that convert codes, ranges and coordinates and
 * write the result into the shared InputState. What is held is also recorded here, so that
 * ReleaseAll can let go of it without any SDL event. Real fingers and the mouse in touch mode
 * share one finger table: a press takes an id, motion looks it up and a release frees it.
 * Positions are scaled by the sizes last given to SetSurface, so it has to be called again
 * whenever the window's size changes.
 */
#include "platform/window/SdlInputTranslator.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

#include "platform/window/KeyMap.h"

namespace hf {
namespace {

// The mouse's key in the finger table when it plays a touch pointer.
constexpr int64_t kMouseFinger = std::numeric_limits<int64_t>::min();

// Gives -1 for extra buttons such as the side ones, which HandleMouseButton then ignores.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return static_cast<int>(MouseButton::Left);
        case SDL_BUTTON_RIGHT: return static_cast<int>(MouseButton::Right);
        case SDL_BUTTON_MIDDLE: return static_cast<int>(MouseButton::Middle);
        default: return -1;
    }
}

// Face buttons are mapped by position, so A becomes South. On false, `out` is left untouched and
// must not be used.
bool PadButton(Uint8 sdlButton, GamepadButton& out) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::South; return true;
        case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::East; return true;
        case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::West; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::North; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
        case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = GamepadButton::LeftStick; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = GamepadButton::RightStick; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DpadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DpadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DpadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DpadRight; return true;
        default: return false;
    }
}

}  // namespace

// Sizes are raised to at least 1 because the point sizes are divisors later; a zero-sized window
// would otherwise give infinite scales.
void SdlInputTranslator::SetSurface(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight) {
    pointWidth_ = static_cast<float>(std::max(1, pointWidth));
    pointHeight_ = static_cast<float>(std::max(1, pointHeight));
    pixelWidth_ = static_cast<float>(std::max(1, pixelWidth));
    pixelHeight_ = static_cast<float>(std::max(1, pixelHeight));
}

// Scales points to pixels and flips y. With 800x600 points on 1600x1200 pixels, (100, 50) becomes
// (200, 1100).
Vector2 SdlInputTranslator::PointToPixel(float x, float y) const {
    const float sx = pixelWidth_ / pointWidth_;
    const float sy = pixelHeight_ / pointHeight_;
    return {x * sx, pixelHeight_ - y * sy};
}

// SDL gives finger positions as fractions of the window with y down, so the point size plays no
// part. On 1600x1200 pixels, (0.25, 0.25) becomes (400, 900).
Vector2 SdlInputTranslator::NormalizedToPixel(float x, float y) const {
    return {x * pixelWidth_, (1.0f - y) * pixelHeight_};
}

float SdlInputTranslator::StickValue(int16_t raw, bool invert) {
    // The 16-bit range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it
    // back.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    return invert ? -v : v;
}

// Triggers rest at 0 and only go up, so a negative reading counts as not pressed.
float SdlInputTranslator::TriggerValue(int16_t raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, 0.0f, 1.0f); }

// A key that is already down keeps its id. A new one gets the lowest gap: with 0 and 2 taken it
// gets 1.
int SdlInputTranslator::AcquireFinger(int64_t key) {
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    std::set<int> used;
    for (const auto& f : fingers_) used.insert(f.second);
    int id = 0;
    while (used.count(id)) ++id;
    fingers_[key] = id;
    return id;
}

// Erasing the entry makes the id free for the next finger that goes down, so ids mean nothing once
// released.
int SdlInputTranslator::ReleaseFinger(int64_t key) {
    auto it = fingers_.find(key);
    if (it == fingers_.end()) return -1;
    const int id = it->second;
    fingers_.erase(it);
    return id;
}

int SdlInputTranslator::FingerOf(int64_t key) const {
    auto it = fingers_.find(key);
    return it == fingers_.end() ? -1 : it->second;
}

void SdlInputTranslator::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(e.key); break;
        case SDL_TEXTINPUT: state_.AddText(e.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: HandleMouseButton(e.button); break;
        case SDL_MOUSEMOTION: HandleMouseMotion(e.motion); break;
        case SDL_MOUSEWHEEL:
            // Touch mode drops the wheel as well, since the mouse then acts only as a finger.
            if (e.wheel.which == SDL_TOUCH_MOUSEID || mouseAsTouch_) break;
            // With flipped ("natural") scrolling SDL reports the opposite sign; negating it gives
            // the same direction on every setup.
            state_.AddScroll(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(e.tfinger, e.type); break;
        case SDL_CONTROLLERAXISMOTION: HandleControllerAxis(e.caxis); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: HandleControllerButton(e.cbutton); break;
        default: break;
    }
}

void SdlInputTranslator::HandleKey(const SDL_KeyboardEvent& e) {
    // Auto-repeat sends more key-down events for a held key; only the first press counts. Repeated
    // characters still arrive as text input.
    if (e.repeat) return;
    const KeyCode key = KeyMap::FromScancode(e.keysym.scancode);
    if (key == KeyCode::None) return;
    const bool down = e.type == SDL_KEYDOWN;
    state_.SetKey(key, down);
    if (down) {
        heldKeys_.insert(key);
    } else {
        heldKeys_.erase(key);
    }
}

void SdlInputTranslator::HandleMouseButton(const SDL_MouseButtonEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    const Vector2 at = PointToPixel(static_cast<float>(e.x), static_cast<float>(e.y));
    if (mouseAsTouch_) {
        if (e.button != SDL_BUTTON_LEFT) return;
        if (down) {
            // The mouse takes an id from the same table as real fingers, so the two can be down
            // together without clashing.
            state_.TouchDown(AcquireFinger(kMouseFinger), at);
        } else if (const int id = ReleaseFinger(kMouseFinger); id >= 0) {
            state_.TouchUp(id, at);
        }
        return;
    }
    const int button = MouseButtonIndex(e.button);
    if (button < 0) return;
    state_.SetMouseButton(button, down);
    if (down) {
        heldButtons_.insert(button);
    } else {
        heldButtons_.erase(button);
    }
}

void SdlInputTranslator::HandleMouseMotion(const SDL_MouseMotionEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    const Vector2 at = PointToPixel(static_cast<float>(e.x), static_cast<float>(e.y));
    if (mouseAsTouch_) {
        // Without the left button held the mouse has no finger entry, so hovering moves no touch.
        if (const int id = FingerOf(kMouseFinger); id >= 0) state_.TouchMove(id, at);
        return;
    }
    const float sx = pixelWidth_ / pointWidth_;
    const float sy = pixelHeight_ / pointHeight_;
    // Relative motion needs the pixel scale but no origin shift, only the y sign turned: at scale
    // 2, moving 3 points down gives -6.
    state_.AddMouseMotion(Vector2(static_cast<float>(e.xrel) * sx, -static_cast<float>(e.yrel) * sy));
    state_.SetMousePosition(cursorLocked_ ? Vector2(pixelWidth_ * 0.5f, pixelHeight_ * 0.5f) : at);
}

bool SdlInputTranslator::IsTouchScreen(SDL_TouchDeviceType type) {
    return type != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE && type != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

SDL_TouchDeviceType SdlInputTranslator::DeviceTypeOf(SDL_TouchID id) {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetTouchDeviceType(id) : SDL_TOUCH_DEVICE_INVALID;
}

int SdlInputTranslator::TouchScreenCount() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return 0;
    int screens = 0;
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        // SDL returns id 0 for an index that is no longer valid, for instance if a device went
        // away during the loop.
        if (const SDL_TouchID id = SDL_GetTouchDevice(i); id != 0 && IsTouchScreen(SDL_GetTouchDeviceType(id))) ++screens;
    }
    return screens;
}

void SdlInputTranslator::HandleFinger(const SDL_TouchFingerEvent& e, Uint32 type) {
    // An empty touchDeviceType skips the filter, and every finger event is then accepted.
    if (touchDeviceType && !IsTouchScreen(touchDeviceType(e.touchId))) return;
    // Set only after the filter, so a touchpad cannot turn touch support on.
    state_.SetTouchSupported(true);
    const int64_t key = static_cast<int64_t>(e.fingerId);
    const Vector2 at = NormalizedToPixel(e.x, e.y);
    if (type == SDL_FINGERDOWN) {
        state_.TouchDown(AcquireFinger(key), at);
    } else if (type == SDL_FINGERMOTION) {
        // A finger with no entry, such as one still on the glass after ReleaseAll, is ignored
        // until it goes down again.
        if (const int id = FingerOf(key); id >= 0) state_.TouchMove(id, at);
    } else if (const int id = ReleaseFinger(key); id >= 0) {
        state_.TouchUp(id, at);
    }
}

void SdlInputTranslator::HandleControllerAxis(const SDL_ControllerAxisEvent& e) {
    switch (e.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: state_.SetGamepadAxis(GamepadAxis::LeftX, StickValue(e.value, false)); break;
        // SDL's stick y grows downwards; inverting it makes pushing up positive, in line with the
        // y-up positions.
        case SDL_CONTROLLER_AXIS_LEFTY: state_.SetGamepadAxis(GamepadAxis::LeftY, StickValue(e.value, true)); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: state_.SetGamepadAxis(GamepadAxis::RightX, StickValue(e.value, false)); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: state_.SetGamepadAxis(GamepadAxis::RightY, StickValue(e.value, true)); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: state_.SetGamepadAxis(GamepadAxis::LeftTrigger, TriggerValue(e.value)); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            state_.SetGamepadAxis(GamepadAxis::RightTrigger, TriggerValue(e.value));
            break;
        default: break;
    }
}

void SdlInputTranslator::HandleControllerButton(const SDL_ControllerButtonEvent& e) {
    GamepadButton b{};
    // Buttons without a mapping stop here, before `b` is read.
    if (!PadButton(e.button, b)) return;
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    state_.SetGamepadButton(b, down);
    if (down) {
        heldPadButtons_.insert(static_cast<int>(b));
    } else {
        heldPadButtons_.erase(static_cast<int>(b));
    }
}

// Works from the records kept by the handlers, so a new kind of held input needs its own record
// and its own loop here.
void SdlInputTranslator::ReleaseAll() {
    for (KeyCode k : heldKeys_) state_.SetKey(k, false);
    for (int b : heldButtons_) state_.SetMouseButton(b, false);
    for (int b : heldPadButtons_) state_.SetGamepadButton(static_cast<GamepadButton>(b), false);
    for (const auto& f : fingers_) {
        // The touch ends at its last position in the state; the origin is used only if the state
        // no longer lists that finger.
        Vector2 at(0.0f);
        for (const Touch& t : state_.touches()) {
            if (t.fingerId == f.second) at = t.position;
        }
        state_.TouchUp(f.second, at, true);
    }
    heldKeys_.clear();
    heldButtons_.clear();
    heldPadButtons_.clear();
    // Cleared after the loop that reads it. A late finger-up then finds no entry and does not end
    // the same touch twice.
    fingers_.clear();
}

}  // namespace hf
