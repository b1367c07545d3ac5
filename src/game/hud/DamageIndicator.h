#pragma once
// The hit-direction arrow: every bot hit on the player turns `indicator` to the angle toward the
// attacker and keeps "active" on `anim`. A hide check runs kCheckTime after the first hit and
// again while hits keep coming, so the arrow goes off 0.2 to 0.4 s after the last hit.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Animator;
class RectTransform;

class DamageIndicator : public Component {
public:
    static constexpr float kCheckTime = 0.2f;

    Ref<Animator> anim;
    Ref<RectTransform> indicator;

    void Start() override;
    // `rotation`: degrees between the player's facing and the direction to the attacker.
    void ShowIndicator(float rotation);
    void CheckTime();

    bool showed() const { return showed_; }
    bool reuse() const { return reuse_; }

private:
    Routine HideTimer();
    bool showed_ = false;
    bool reuse_ = false;
};

}  // namespace hf
