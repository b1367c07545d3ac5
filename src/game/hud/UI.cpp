#include "game/hud/UI.h"

#include "platform/ui/Text.h"

namespace hf {

void UI::UpdateKD() {
    if (kd_text) kd_text->text = std::to_string(player_kills) + "/" + std::to_string(player_deaths);
}

// The end of the match only raises the result flags so far; the freeze, the banners and the
// results screen come with the match-end flow.
void UI::WinGame() { win = true; }
void UI::LoseGame() { lose = true; }
void UI::LoseGameNoFreeze() { lose = true; }

}  // namespace hf
