#pragma once
// Paints a bot's body in its side's colour once its team is known (the spawner sets the team
// before the bot's first frame): red for "Red" and free-for-all bots, blue for "Blue" ones.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace hf {

class Enemy;
class MeshRenderer;

class BotTeamTint : public Component {
public:
    Enemy* enemy = nullptr;
    std::vector<MeshRenderer*> parts;
    Color red{0.86f, 0.22f, 0.20f, 1.0f};
    Color blue{0.22f, 0.45f, 0.92f, 1.0f};

    void Start() override;
    // Applies the colour of the bot's current side.
    void Apply();
};

}  // namespace hf
