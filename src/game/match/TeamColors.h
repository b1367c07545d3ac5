#pragma once
// The one place the sides' colours come from. Two palettes, stored as "palette" (int):
// 0 blue friends and red foes, 1 blue friends and orange foes for players who tell red from
// green or blue poorly. Each side has a colour per use: bodies, HUD panels (score panels,
// scoreboard rows) and text (name tags, scoreboard titles).
//
// The palette is read from the store by Load (the match HUD does it when it is built) and kept;
// SetPalette stores a new one and repaints the active scene at once (every BotTeamTint and
// TeamColorTag in it). A stored value other than 0 or 1 reads as 0 with a warning.
#include "platform/core/Color.h"

namespace hf {

class Scene;

enum class TeamRole { Body, Panel, Text };

class TeamColors {
public:
    static constexpr const char* kPrefKey = "palette";
    static constexpr int kRedBlue = 0;
    static constexpr int kOrangeBlue = 1;

    static int palette() { return palette_; }
    static void Load();
    static void SetPalette(int palette);

    // The colour of a side: blue side (friends) or the other (foes, free-for-all bots).
    static Color Of(bool blueSide, TeamRole role);
    // The side's colour as a word for labels ("BLUE", "RED" or "ORANGE"), so a title never
    // names a colour the screen does not show.
    static const char* Name(bool blueSide);
    // Repaints what shows a side's colour in `scene`.
    static void Repaint(Scene& scene);

private:
    static inline int palette_ = kRedBlue;
};

}  // namespace hf
