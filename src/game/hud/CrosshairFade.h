#pragma once
// Hides the crosshair while the hero is down (the death view looks at the killer, not along a
// gun) by fading its CanvasGroup; the crosshair's own components keep running meanwhile.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class CanvasGroup;

class CrosshairFade : public Component {
public:
    Ref<CanvasGroup> group;

    void LateUpdate() override;
};

}  // namespace hf
