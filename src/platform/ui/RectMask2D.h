#pragma once
// Clips the drawing and the hit testing of everything below its object to its rectangle
// (the screen bounding box of it, for rotated elements). Scroll views put one on their viewport.
#include "platform/core/Component.h"

namespace hf {

class RectMask2D final : public Component {};

}  // namespace hf
