#pragma once
// What one action of the desktop scheme is bound to: a key or a mouse button, with a stable
// name for storing it ("W", "Space", "Left Shift", "F5", "Mouse Left").
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/Input.h"

namespace hf {

struct InputBinding {
    KeyCode key = KeyCode::None;
    int mouseButton = -1;  // 0 left, 1 right, 2 middle; -1 for a key

    static InputBinding Key(KeyCode k) { return {k, -1}; }
    static InputBinding Mouse(int button) { return {KeyCode::None, button}; }
    // The binding a stored name stands for; empty for names no key or button has.
    static std::optional<InputBinding> Parse(std::string_view name);

    bool bound() const { return key != KeyCode::None || (mouseButton >= 0 && mouseButton < 3); }
    // The stored and shown name; "" when unbound.
    std::string Name() const;

    bool Held(const InputState& s) const { return mouseButton >= 0 ? s.Mouse(mouseButton) : s.Key(key); }
    bool Down(const InputState& s) const { return mouseButton >= 0 ? s.MouseDown(mouseButton) : s.KeyDown(key); }
    bool Up(const InputState& s) const { return mouseButton >= 0 ? s.MouseUp(mouseButton) : s.KeyUp(key); }

    bool operator==(const InputBinding&) const = default;
};

}  // namespace hf
