/*
 * Start pulls a side's colour and word from TeamColors; later palette changes arrive through
 * Apply, which skips a widget whose pointer is null.
 */
#include "game/match/TeamColorTag.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace hf {

void TeamColorTag::Start() { Apply(); }

void TeamColorTag::Apply() {
    if (nameText) nameText->text = std::string(TeamColors::Name(blueSide)) + nameSuffix;
    if (!graphic) return;
    const Color c = TeamColors::Of(blueSide, role);
    graphic->color = Color{c.r, c.g, c.b, graphic->color.a};
}

}  // namespace hf
