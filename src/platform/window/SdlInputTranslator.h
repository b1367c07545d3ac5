#pragma once
// Turns SDL input events into the engine's input state.
//
// Positions become window pixels with the origin at the bottom-left, y up. Each finger keeps
// one small id (the lowest free one, from 0) from down to up, so two thumbs are told apart.
// With the mouse playing a touch pointer (--touch) the left button and its drags are finger
// events and the mouse reports nothing itself. Mouse events SDL makes up from touches are
// dropped (the touches arrive themselves). A laptop's touchpad is a touch device to SDL but not
// a screen: its finger events are dropped (it moves the mouse), so it never turns on touch play.
#include <SDL_events.h>
#include <SDL_touch.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "platform/input/Input.h"

namespace hf {

class SdlInputTranslator {
public:
    explicit SdlInputTranslator(InputState& state) : state_(state) {}

    // Window size in points (SDL's mouse coordinates) and in pixels (the drawable).
    void SetSurface(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight);
    void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }
    bool mouseAsTouch() const { return mouseAsTouch_; }
    // While locked, motion counts but the position stays at the window's centre.
    void SetCursorLocked(bool on) { cursorLocked_ = on; }

    // Applies one event; events that are not input are ignored.
    void Handle(const SDL_Event& event);
    // Lets go of every held key, button and finger (the window lost focus: their releases
    // will never arrive).
    void ReleaseAll();

    // Stick and trigger values from SDL's signed 16-bit range.
    static float StickValue(int16_t raw, bool invert);
    static float TriggerValue(int16_t raw);
    // A device whose fingers touch the picture itself; an unknown one counts as such.
    static bool IsTouchScreen(SDL_TouchDeviceType type);
    // Touch screens among SDL's touch devices.
    static int TouchScreenCount();
    // What kind of device sent a finger event: SDL's answer (unknown without SDL's video, which
    // SDL needs to look it up) unless a test replaces it.
    static SDL_TouchDeviceType DeviceTypeOf(SDL_TouchID id);
    std::function<SDL_TouchDeviceType(SDL_TouchID)> touchDeviceType = DeviceTypeOf;

private:
    Vector2 PointToPixel(float x, float y) const;
    Vector2 NormalizedToPixel(float x, float y) const;
    int AcquireFinger(int64_t key);
    int ReleaseFinger(int64_t key);  // -1 when the key was not down
    int FingerOf(int64_t key) const;

    void HandleKey(const SDL_KeyboardEvent& e);
    void HandleMouseButton(const SDL_MouseButtonEvent& e);
    void HandleMouseMotion(const SDL_MouseMotionEvent& e);
    void HandleFinger(const SDL_TouchFingerEvent& e, Uint32 type);
    void HandleControllerAxis(const SDL_ControllerAxisEvent& e);
    void HandleControllerButton(const SDL_ControllerButtonEvent& e);

    InputState& state_;
    float pointWidth_ = 1.0f;
    float pointHeight_ = 1.0f;
    float pixelWidth_ = 1.0f;
    float pixelHeight_ = 1.0f;
    bool mouseAsTouch_ = false;
    bool cursorLocked_ = false;
    std::map<int64_t, int> fingers_;  // SDL finger (or the mouse) -> our finger id
    std::set<KeyCode> heldKeys_;
    std::set<int> heldButtons_;
    std::set<int> heldPadButtons_;
};

}  // namespace hf
