#pragma once
// Drives the input state by script: tests and the demo autopilot use it to play through the
// same input path a person does. Calls are queued and applied at the start of the next frame,
// right after the previous frame's edges are cleared, so a Press between two engine steps (or
// from a component during a frame) reads as "down this frame" in the next frame.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"

namespace hf {

class ScriptedInput {
public:
    static void Press(KeyCode key);
    static void Release(KeyCode key);
    // Press or let go of whatever an action of InputBindings is bound to now (the autopilot
    // plays through the player's own bindings).
    static void PressAction(std::string_view action);
    static void ReleaseAction(std::string_view action);
    static void PressMouse(int button);
    static void ReleaseMouse(int button);
    static void MoveMouse(const Vector2& delta);
    static void SetMousePosition(const Vector2& position);
    static void Scroll(float notches);
    static void Type(const std::string& utf8);
    static void TouchDown(int finger, const Vector2& at);
    static void TouchMove(int finger, const Vector2& to);
    static void TouchUp(int finger, const Vector2& at);
    static void SetStick(GamepadAxis axis, float value);
    static void SetPadButton(GamepadButton button, bool down);

    // Applies the queued calls to the state (the input service does this each frame).
    static void Flush();
    // Drops queued calls and resets the whole input state.
    static void Reset();

private:
    static void Queue(std::function<void(InputState&)> action);
    static std::vector<std::function<void(InputState&)>>& Pending();
};

}  // namespace hf
