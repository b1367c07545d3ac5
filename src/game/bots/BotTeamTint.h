#pragma once
// Paints a bot's body and name tag in its side's colour (TeamColors) once its team is known (the
// spawner sets the team before the bot's first frame): the foe colour for "Red" and free-for-all
// bots, blue for "Blue" ones. TeamColors repaints it when the palette changes.
#include <vector>

#include "game/match/TeamColors.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace hf {

class Enemy;
class MeshRenderer;

class BotTeamTint : public Component {
public:
    Enemy* enemy = nullptr;
    std::vector<MeshRenderer*> parts;
    // The colours of the palette in use when the bot was built (its parts start in them).
    Color red = TeamColors::Of(false, TeamRole::Body);
    Color blue = TeamColors::Of(true, TeamRole::Body);

    void Start() override;
    // Applies the colours of the bot's current side in the current palette.
    void Apply();
};

}  // namespace hf
