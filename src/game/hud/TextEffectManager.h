#pragma once
// Kill texts over the HUD. So far only the one-shot flag the match controller raises on the
// first score of a team deathmatch; the banner that consumes it comes with the kill texts.
#include "platform/core/Component.h"

namespace hf {

class TextEffectManager : public Component {
public:
    // Raised by the first score of a team deathmatch; the kill texts play the banner and clear it.
    static inline bool firstKill = false;
};

}  // namespace hf
