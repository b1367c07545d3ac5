#pragma once
// Gives a UI graphic (a score panel, a scoreboard row or title) the colour of a side, from
// TeamColors, when it starts and whenever the palette changes. The graphic keeps its own alpha.
// With `nameText` set, that label reads the side's colour name followed by `nameSuffix`
// ("ORANGE TEAM"), so titles change with the palette too.
#include <string>

#include "game/match/TeamColors.h"
#include "platform/core/Component.h"

namespace hf {

class Graphic;
class Text;

class TeamColorTag : public Component {
public:
    Graphic* graphic = nullptr;
    bool blueSide = true;
    TeamRole role = TeamRole::Panel;
    Text* nameText = nullptr;
    std::string nameSuffix;

    void Start() override;
    void Apply();
};

}  // namespace hf
