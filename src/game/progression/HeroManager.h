#pragma once
// Marks the object that holds the hero screen's parts.
#include "platform/core/Component.h"

namespace hf {

class HeroManager : public Component {};

}  // namespace hf
