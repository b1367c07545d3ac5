#pragma once
// Marks a UI widget (on a RectTransform) that world tags keep off: a tag whose rectangle would
// cover the widget's screen rectangle is not painted, so nothing in the world is drawn over
// the HUD. Only active blockers count.
#include "platform/core/Component.h"

namespace hf {

class WorldOverlayBlocker : public Component {};

}  // namespace hf
