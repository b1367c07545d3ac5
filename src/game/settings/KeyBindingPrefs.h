#pragma once
// The player's key bindings in the preference store: one string key per action of the desktop
// scheme, "key_" + the action in lower case ("key_jump", "key_fire"...), holding the binding's
// name ("Space", "Mouse Left"). An absent key means the default binding.
//
// Load puts the stored set into Input::bindings() at once. A stored name no key has, or a
// binding two actions share, falls back to the default with a warning; the stored value is
// left as it is (nothing the player stored is lost), Save writes the set in use.
#include <string>

namespace hf {

class KeyBindingPrefs {
public:
    static constexpr const char* kKeyPrefix = "key_";

    static std::string KeyOf(int action);
    static void Load();
    static void Save();
    // Every action back to its default, stored at once.
    static void ResetToDefaults();
};

}  // namespace hf
