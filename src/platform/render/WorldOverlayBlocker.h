#pragma once
// Marks a UI widget (on a RectTransform) that world tags keep off: a tag whose rectangle would
// cover the widget's screen rectangle is not painted, so nothing in the world is drawn over
// the HUD. Only active blockers count.
#include "platform/core/Component.h"
#include "platform/core/LiveComponents.h"

namespace hf {

class WorldOverlayBlocker : public Component {
public:
    // On its scene's list, so the overlay finds it without scanning the scene each frame.
    void OnEnable() override { LiveComponents<WorldOverlayBlocker>::Of(scene()).Add(*this); }
    void OnDisable() override { LiveComponents<WorldOverlayBlocker>::Of(scene()).Remove(*this); }
};

}  // namespace hf
