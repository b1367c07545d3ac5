#pragma once
// The spinning prize of the reward scene: every frame it turns its own object about its local
// up axis by `speed` x frame time degrees; its claim button goes back to the menu.
#include "platform/core/Component.h"

namespace hf {

class RewardedItem : public Component {
public:
    static constexpr const char* kMenuScene = "Menu";

    float speed = 90.0f;  // degrees per second

    void Update() override;
    // Bound to the claim button: loads the scene "Menu".
    void claim();
};

}  // namespace hf
