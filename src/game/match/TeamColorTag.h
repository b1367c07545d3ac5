#pragma once
// Gives a UI graphic (a score panel, a scoreboard row or title) the colour of a side, from
// TeamColors, when it starts and whenever the palette changes. The graphic keeps its own alpha.
#include "game/match/TeamColors.h"
#include "platform/core/Component.h"

namespace hf {

class Graphic;

class TeamColorTag : public Component {
public:
    Graphic* graphic = nullptr;
    bool blueSide = true;
    TeamRole role = TeamRole::Panel;

    void Start() override;
    void Apply();
};

}  // namespace hf
