#pragma once
// The actions of the desktop scheme and what each is bound to: one key or mouse button per
// action, remappable, and a fixed game-controller button where the action has one. The named
// buttons ("Jump", "Fire"...) and the walking axes ("Horizontal" from "Left" / "Right",
// "Vertical" from "Back" / "Forward") read these bindings, so a rebinding acts at once.
//
// No two actions share a binding: Bind swaps with the action that had it. Main thread only.
#include <array>
#include <span>
#include <string_view>

#include "platform/input/InputBinding.h"

namespace hf {

class InputBindings {
public:
    struct Action {
        std::string_view name;
        InputBinding defaultBinding;
        GamepadButton pad = GamepadButton::Count;  // Count: no controller button
    };
    static constexpr size_t kActionCount = 13;

    // Every action, in the order the controls screen lists them.
    static std::span<const Action> Actions();
    // The index of an action by name, -1 when there is none.
    static int Find(std::string_view name);

    InputBindings() { ResetToDefaults(); }

    InputBinding Get(int action) const;
    InputBinding Get(std::string_view name) const { return Get(Find(name)); }
    // Binds `action`; an action that had `binding` takes this action's previous one. Returns
    // that other action, or -1.
    int Bind(int action, const InputBinding& binding);
    // Sets every action at once (a loaded set); false, and nothing changed, when two share a
    // binding or one is unbound.
    bool SetAll(const std::array<InputBinding, kActionCount>& bindings);
    // The action bound to `binding`, -1 when none.
    int ActionBoundTo(const InputBinding& binding) const;
    void ResetToDefaults();
    bool IsDefault() const;

private:
    std::array<InputBinding, kActionCount> bound_{};
};

}  // namespace hf
