#pragma once
// The crosshair hit marker: the bot damage intake raises `crosshair_active` and `startTimer`
// together when a player bullet lands. The marker shows in the next frame and hides 1 second
// after the earliest hit whose timer is still pending (every hit starts its own timer).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class ShootEffects : public Component {
public:
    static constexpr float kMarkerSeconds = 1.0f;
    static inline bool crosshair_active = false;
    static inline bool startTimer = false;

    Ref<GameObject> crosshair;

    void Update() override;

private:
    Routine HideLater();
};

}  // namespace hf
