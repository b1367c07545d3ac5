/*
 * Colours a bot's parts by its side and gives its two name labels one fixed colour each. Both
 * labels can be coloured because CreateId blanks the one that does not apply.
 */
#include "game/bots/BotTeamTint.h"

#include "game/bots/Enemy.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WorldLabel.h"

namespace hf {

void BotTeamTint::Start() { Apply(); }

void BotTeamTint::Apply() {
    if (!enemy) return;
    red = TeamColors::Of(false, TeamRole::Body);
    blue = TeamColors::Of(true, TeamRole::Body);
    const Color& c = enemy->blue_team ? blue : red;
    for (MeshRenderer* r : parts) {
        // The colour goes into the material itself, so renderers sharing that material change
        // together.
        if (r && r->material) r->material->color = c;
    }
    if (enemy->nameText) enemy->nameText->color = TeamColors::Of(true, TeamRole::Text);
    if (enemy->red_nameText) enemy->red_nameText->color = TeamColors::Of(false, TeamRole::Text);
}

}  // namespace hf
