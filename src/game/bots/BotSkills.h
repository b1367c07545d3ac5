#pragma once
// Placeholder every bot template carries; bots have no skills of their own yet.
#include "platform/core/Component.h"

namespace hf {

class BotSkills : public Component {};

}  // namespace hf
