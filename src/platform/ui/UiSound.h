#pragma once
// The interface-sound hook: the widgets (Button, Toggle, Slider, Dropdown) raise a sound kind
// when the player works them, and the game decides what is heard by installing a hook. With no
// hook installed nothing happens, so the UI layer knows nothing of clips or mixers.
//
// Only player input raises a sound (a pointer click or drag); changing a widget from code, or
// showing its stored value, is silent. A slider dragged through many values raises at most one
// sound per kSlideStep of its range. Main thread only.
#include <functional>

namespace hf {

enum class UiSoundKind {
    Click,   // a button or a drop-down
    Toggle,  // a toggle switched on or off
    Slide,   // a slider moved by the player
};

class UiSound {
public:
    using Hook = std::function<void(UiSoundKind)>;
    static constexpr float kSlideStep = 0.1f;

    // Replaces the hook; an empty one silences the interface.
    static void SetHook(Hook hook);
    static void Raise(UiSoundKind kind);
    // How many sounds were raised since start-up (for tests and debugging).
    static long long raisedCount();
};

}  // namespace hf
