#include "game/bots/BotTeamTint.h"

#include "game/bots/Enemy.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace hf {

void BotTeamTint::Start() { Apply(); }

void BotTeamTint::Apply() {
    if (!enemy) return;
    const Color& c = enemy->blue_team ? blue : red;
    for (MeshRenderer* r : parts) {
        if (r && r->material) r->material->color = c;
    }
}

}  // namespace hf
