#pragma once
// The in-game pause menu's switch: `active` while the pause menu may open. Locking the game
// (UI::LockGame) clears it. The pause screens themselves are not part of the match HUD.
#include "platform/core/Component.h"

namespace hf {

class MenuManager : public Component {
public:
    bool active = true;
};

}  // namespace hf
