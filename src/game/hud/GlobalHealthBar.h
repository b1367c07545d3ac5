#pragma once
// Shows the player's health bar while the player is alive and hides it while dead: each frame
// the player's static `alive` is compared with what is shown, and only a change touches the bar.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class GlobalHealthBar : public Component {
public:
    Ref<GameObject> healthBar;

    void Start() override;
    void Update() override;
    bool active() const { return active_; }

private:
    bool active_ = false;
};

}  // namespace hf
