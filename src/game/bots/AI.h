#pragma once
// A marker on bot templates; it holds nothing and does nothing.
#include "platform/core/Component.h"

namespace hf {

class AI : public Component {};

}  // namespace hf
