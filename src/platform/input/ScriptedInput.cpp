/*
 * Turns scripted calls into closures on one shared list and runs them against the input state in
 * the order they were queued. The press, move, touch and pad methods change nothing themselves;
 * the state changes when Flush runs. Reset is the exception and acts at once.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/input/InputBindings.h"

namespace hf {

std::vector<std::function<void(InputState&)>>& ScriptedInput::Pending() {
    static std::vector<std::function<void(InputState&)>> pending;
    return pending;
}

void ScriptedInput::Queue(std::function<void(InputState&)> action) { Pending().push_back(std::move(action)); }

void ScriptedInput::Flush() {
    // The list is moved out first, so an action that queues more input while running adds to a
    // fresh list for the next Flush and cannot disturb this loop.
    auto actions = std::move(Pending());
    // A moved-from vector has unspecified contents; clearing makes it certainly empty.
    Pending().clear();
    for (auto& a : actions) a(Input::state());
}

void ScriptedInput::Reset() {
    Pending().clear();
    Input::state().Reset();
}

void ScriptedInput::Press(KeyCode key) {
    Queue([key](InputState& s) { s.SetKey(key, true); });
}
void ScriptedInput::Release(KeyCode key) {
    Queue([key](InputState& s) { s.SetKey(key, false); });
}
void ScriptedInput::PressAction(std::string_view action) {
    // The binding is looked up now, not in Flush, so a rebinding made before the next frame does
    // not redirect this press.
    const InputBinding b = Input::bindings().Get(action);
    if (b.mouseButton >= 0) {
        PressMouse(b.mouseButton);
    } else {
        Press(b.key);
    }
}
void ScriptedInput::ReleaseAction(std::string_view action) {
    const InputBinding b = Input::bindings().Get(action);
    if (b.mouseButton >= 0) {
        ReleaseMouse(b.mouseButton);
    } else {
        Release(b.key);
    }
}
void ScriptedInput::PressMouse(int button) {
    Queue([button](InputState& s) { s.SetMouseButton(button, true); });
}
void ScriptedInput::ReleaseMouse(int button) {
    Queue([button](InputState& s) { s.SetMouseButton(button, false); });
}
void ScriptedInput::MoveMouse(const Vector2& delta) {
    Queue([delta](InputState& s) {
        s.AddMouseMotion(delta);
        // The position is read when the call runs, so several moves queued for one frame build on
        // each other.
        s.SetMousePosition(s.mousePosition() + delta);
    });
}
void ScriptedInput::SetMousePosition(const Vector2& position) {
    Queue([position](InputState& s) { s.SetMousePosition(position); });
}
void ScriptedInput::Scroll(float notches) {
    Queue([notches](InputState& s) { s.AddScroll(notches); });
}
void ScriptedInput::Type(const std::string& utf8) {
    Queue([utf8](InputState& s) { s.AddText(utf8); });
}
void ScriptedInput::TouchDown(int finger, const Vector2& at) {
    Queue([finger, at](InputState& s) { s.TouchDown(finger, at); });
}
void ScriptedInput::TouchMove(int finger, const Vector2& to) {
    Queue([finger, to](InputState& s) { s.TouchMove(finger, to); });
}
void ScriptedInput::TouchUp(int finger, const Vector2& at) {
    Queue([finger, at](InputState& s) { s.TouchUp(finger, at); });
}
void ScriptedInput::SetStick(GamepadAxis axis, float value) {
    Queue([axis, value](InputState& s) {
        // A pad value implies a controller, so it is marked connected before the axis is set.
        s.SetGamepadConnected(true);
        s.SetGamepadAxis(axis, value);
    });
}
void ScriptedInput::SetPadButton(GamepadButton button, bool down) {
    Queue([button, down](InputState& s) {
        s.SetGamepadConnected(true);
        s.SetGamepadButton(button, down);
    });
}

}  // namespace hf
