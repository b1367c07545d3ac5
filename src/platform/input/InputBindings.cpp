/*
 * Holds the table of actions with their defaults, and the player's current binding for each. An
 * action's position in the table is its index everywhere, including in the bound array. Rebinding
 * swaps and bulk loading rejects duplicates, so neither lets two actions share a key or button.
 */
#include "platform/input/InputBindings.h"

namespace hf {
namespace {

using B = InputBinding;
constexpr int kLeftMouse = 0;
constexpr int kRightMouse = 1;

// Reordering entries changes what every index means. The walking names are also looked up by the
// "Horizontal" and "Vertical" axes, so renaming one breaks movement.
const std::array<InputBindings::Action, InputBindings::kActionCount> kActions = {{
    {"Forward", B::Key(KeyCode::W)},
    {"Back", B::Key(KeyCode::S)},
    {"Left", B::Key(KeyCode::A)},
    {"Right", B::Key(KeyCode::D)},
    {"Jump", B::Key(KeyCode::Space), GamepadButton::South},
    {"Crouch", B::Key(KeyCode::C), GamepadButton::East},
    {"Fire", B::Mouse(kLeftMouse)},
    {"Aim", B::Mouse(kRightMouse)},
    {"Switch", B::Key(KeyCode::Q)},
    {"Ulti", B::Key(KeyCode::R), GamepadButton::North},
    {"Skill", B::Key(KeyCode::E), GamepadButton::West},
    {"Scoreboard", B::Key(KeyCode::Tab)},
    {"Leave", B::Key(KeyCode::P)},
}};

}  // namespace

std::span<const InputBindings::Action> InputBindings::Actions() { return kActions; }

int InputBindings::Find(std::string_view name) {
    for (size_t i = 0; i < kActions.size(); ++i) {
        if (kActions[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

InputBinding InputBindings::Get(int action) const {
    // The unbound result reads as not pressed, so a bad index is harmless to button queries.
    if (action < 0 || action >= static_cast<int>(kActionCount)) return InputBinding{};
    return bound_[static_cast<size_t>(action)];
}

int InputBindings::ActionBoundTo(const InputBinding& binding) const {
    for (size_t i = 0; i < bound_.size(); ++i) {
        if (bound_[i] == binding) return static_cast<int>(i);
    }
    return -1;
}

// Returns the action that lost its binding, or -1 if none did, which also covers a rejected or
// unchanged request. With the defaults, binding Crouch to Space gives Jump the C key and returns
// Jump's index, 4.
int InputBindings::Bind(int action, const InputBinding& binding) {
    if (action < 0 || action >= static_cast<int>(kActionCount) || !binding.bound()) return -1;
    const int other = ActionBoundTo(binding);
    if (other == action) return -1;
    // Must come before the next assignment, while the old binding is still there to hand over.
    if (other >= 0) bound_[static_cast<size_t>(other)] = bound_[static_cast<size_t>(action)];
    bound_[static_cast<size_t>(action)] = binding;
    return other;
}

// All or nothing: the whole set is checked before `bound_` is touched, so a refused set leaves the
// current bindings intact.
bool InputBindings::SetAll(const std::array<InputBinding, kActionCount>& bindings) {
    for (size_t i = 0; i < bindings.size(); ++i) {
        if (!bindings[i].bound()) return false;
        for (size_t j = 0; j < i; ++j) {
            if (bindings[j] == bindings[i]) return false;
        }
    }
    bound_ = bindings;
    return true;
}

void InputBindings::ResetToDefaults() {
    for (size_t i = 0; i < kActions.size(); ++i) bound_[i] = kActions[i].defaultBinding;
}

bool InputBindings::IsDefault() const {
    for (size_t i = 0; i < kActions.size(); ++i) {
        if (!(bound_[i] == kActions[i].defaultBinding)) return false;
    }
    return true;
}

}  // namespace hf
