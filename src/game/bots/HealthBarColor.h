#pragma once
// Recolours a bot's world-space health bar for bots of the player's team.
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace hf {

class SpriteRenderer;

class HealthBarColor : public Component {
public:
    SpriteRenderer* bar = nullptr;
    Color blue{0.2f, 0.55f, 1.0f, 1.0f};

    // With `blue_mode` the bar takes `blue`; otherwise it keeps its colour.
    void UpdateMode(bool blue_mode);
};

}  // namespace hf
