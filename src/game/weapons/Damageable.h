#pragma once
// Marker: a trigger volume that player bullets stop at (other triggers let them pass).
#include "platform/core/Component.h"

namespace hf {

class Damageable : public Component {};

}  // namespace hf
