/*
 * Turns bindings into stable names and back. Parsing generates the name of each candidate and
 * compares, so both directions share one set of names and cannot drift apart.
 */
#include "platform/input/InputBinding.h"

#include <array>

namespace hf {
namespace {

constexpr std::array<std::string_view, 3> kMouseNames = {"Mouse Left", "Mouse Right", "Mouse Middle"};

// Names of the keys that are not a letter, a digit or a function key, in KeyCode order from Space.
constexpr std::array<std::string_view, 16> kNamedKeys = {
    "Space",      "Return",      "Escape",    "Tab",        "Backspace",  "Delete",     "Left Shift", "Right Shift",
    "Left Ctrl",  "Right Ctrl",  "Left Alt",  "Right Alt",  "Up Arrow",   "Down Arrow", "Left Arrow", "Right Arrow"};

// Relies on each KeyCode group being contiguous and in order: F5 is 4 past F1, and 4 + 1 gives
// "F5". Inserting a code inside a group would rename stored keys.
std::string KeyName(KeyCode k) {
    const int i = static_cast<int>(k);
    if (k >= KeyCode::A && k <= KeyCode::Z) return std::string(1, static_cast<char>('A' + (i - static_cast<int>(KeyCode::A))));
    if (k >= KeyCode::Alpha0 && k <= KeyCode::Alpha9) {
        return std::string(1, static_cast<char>('0' + (i - static_cast<int>(KeyCode::Alpha0))));
    }
    if (k >= KeyCode::Space && k <= KeyCode::RightArrow) return std::string(kNamedKeys[static_cast<size_t>(i - static_cast<int>(KeyCode::Space))]);
    if (k >= KeyCode::F1 && k <= KeyCode::F12) return "F" + std::to_string(i - static_cast<int>(KeyCode::F1) + 1);
    return "";
}

}  // namespace

std::string InputBinding::Name() const {
    // A valid mouse button takes precedence over `key`.
    if (mouseButton >= 0 && mouseButton < 3) return std::string(kMouseNames[static_cast<size_t>(mouseButton)]);
    return KeyName(key);
}

std::optional<InputBinding> InputBinding::Parse(std::string_view name) {
    // KeyName returns "" for a code without a name, so an empty string must not reach the
    // comparison below.
    if (name.empty()) return std::nullopt;
    for (size_t b = 0; b < kMouseNames.size(); ++b) {
        if (name == kMouseNames[b]) return Mouse(static_cast<int>(b));
    }
    // Starts after None, so an unbound key is never returned. The match is exact and
    // case-sensitive: "w" finds nothing.
    for (int k = static_cast<int>(KeyCode::A); k < static_cast<int>(KeyCode::Count); ++k) {
        if (KeyName(static_cast<KeyCode>(k)) == name) return Key(static_cast<KeyCode>(k));
    }
    return std::nullopt;
}

}  // namespace hf
