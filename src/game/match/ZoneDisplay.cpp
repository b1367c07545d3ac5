/*
 * Maps the two head counts to a line of words and a background colour, and remembers the last pair
 * so that a repeated call with equal counts returns at once.
 */
#include "game/match/ZoneDisplay.h"

#include <string>

#include "game/match/TeamColors.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf {
namespace {

const Color kNeutral{0.2f, 0.22f, 0.27f, 0.85f};

}  // namespace

void ZoneDisplay::Refresh(int bluePlayers, int redPlayers) {
    // The remembered counts start at -1, so the first call draws even for an empty zone.
    if (bluePlayers == shownBlue_ && redPlayers == shownRed_) return;
    shownBlue_ = bluePlayers;
    shownRed_ = redPlayers;
    if (blueText) blueText->text = std::to_string(bluePlayers);
    if (redText) redText->text = std::to_string(redPlayers);
    const char* words = kEmpty;
    Color back = kNeutral;
    if (bluePlayers > redPlayers) {
        words = kBlueHolds;
        back = TeamColors::Of(true, TeamRole::Panel);
    } else if (redPlayers > bluePlayers) {
        words = kRedHolds;
        back = TeamColors::Of(false, TeamRole::Panel);
    } else if (bluePlayers > 0) {
        words = kContested;
    }
    if (state) state->text = words;
    if (background) background->color = Color{back.r, back.g, back.b, 0.88f};
}

}  // namespace hf
