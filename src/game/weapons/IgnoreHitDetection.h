#pragma once
// Marker: player bullets pass through colliders on an object carrying this.
#include "platform/core/Component.h"

namespace hf {

class IgnoreHitDetection : public Component {};

}  // namespace hf
