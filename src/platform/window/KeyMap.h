#pragma once
// SDL's physical key positions (scancodes) to the engine's key codes, so WASD stays where it
// is on any keyboard layout.
#include <SDL_scancode.h>

#include "platform/input/Input.h"

namespace hf {

class KeyMap {
public:
    // KeyCode::None for keys the game has no code for.
    static KeyCode FromScancode(SDL_Scancode scancode);
};

}  // namespace hf
