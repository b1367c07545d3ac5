/*
 * Moves the key bindings between the preference store and Input::bindings(). Load first builds a
 * whole candidate set, taking the stored or default binding of each action, then settles clashes,
 * and only then hands the set over in one SetAll call. Save goes the other way and writes every
 * action, including those still at their default.
 */
#include "game/settings/KeyBindingPrefs.h"

#include <array>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/input/InputBindings.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {
namespace {

using Set = std::array<InputBinding, InputBindings::kActionCount>;

const InputBindings::Action& ActionAt(size_t i) { return InputBindings::Actions()[i]; }

// The stored binding of one action, or its default (with a warning when the stored name is bad).
InputBinding StoredOrDefault(size_t i) {
    const std::string key = KeyBindingPrefs::KeyOf(static_cast<int>(i));
    const std::string stored = PlayerPrefs::GetString(key);
    const InputBinding fallback = ActionAt(i).defaultBinding;
    if (stored.empty()) return fallback;
    if (auto parsed = InputBinding::Parse(stored)) return *parsed;
    Log::Warning("Unknown key '" + stored + "' stored under " + key + "; using " + fallback.Name());
    return fallback;
}

// Looks only at earlier positions, so of two equal bindings the first is kept and the second is
// reported.
bool TakenBefore(const Set& set, size_t i) {
    for (size_t j = 0; j < i; ++j) {
        if (set[j] == set[i]) return true;
    }
    return false;
}

}  // namespace

std::string KeyBindingPrefs::KeyOf(int action) {
    std::string key = kKeyPrefix;
    for (char c : InputBindings::Actions()[static_cast<size_t>(action)].name) {
        // tolower is undefined for negative values other than EOF, which a plain char can hold,
        // hence the cast to unsigned char.
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

void KeyBindingPrefs::Load() {
    Set set{};
    for (size_t i = 0; i < set.size(); ++i) set[i] = StoredOrDefault(i);
    // A binding an earlier action already has goes back to the default of the later action.
    for (size_t i = 0; i < set.size(); ++i) {
        // If actions 0 and 3 both hold Space, action 0 keeps it and action 3 gets its default. The
        // set changes in place, so later actions are compared with the replaced bindings.
        if (!TakenBefore(set, i)) continue;
        Log::Warning(set[i].Name() + " is stored for two actions; " + std::string(ActionAt(i).name) + " uses " +
                     ActionAt(i).defaultBinding.Name());
        set[i] = ActionAt(i).defaultBinding;
    }
    // A default put back above can itself equal a binding that an earlier action took from the
    // store, so the set may still clash at this point.
    if (!Input::bindings().SetAll(set)) {
        Log::Warning("The stored key bindings still clash; every action uses its default");
        Input::bindings().ResetToDefaults();
    }
}

void KeyBindingPrefs::Save() {
    for (size_t i = 0; i < InputBindings::kActionCount; ++i) {
        PlayerPrefs::SetString(KeyOf(static_cast<int>(i)), Input::bindings().Get(static_cast<int>(i)).Name());
    }
}

void KeyBindingPrefs::ResetToDefaults() {
    Input::bindings().ResetToDefaults();
    Save();
}

}  // namespace hf
