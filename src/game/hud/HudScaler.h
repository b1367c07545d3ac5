#pragma once
// Sizes the match HUD canvas by the player's HUD scale, 80 to 130 % (stored as "hud_scale", an
// int percent): a bigger scale shrinks the canvas's reference resolution, so every HUD element
// grows about its anchor. Reads the store when it starts; SetPercent stores a new scale and
// resizes every HUD of the active scene at once. An absent key (0) means 100; a stored value
// outside the range reads as 100 with a warning.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hf {

class Canvas;

class HudScaler : public Component {
public:
    static constexpr const char* kPrefKey = "hud_scale";
    static constexpr int kMinPercent = 80;
    static constexpr int kMaxPercent = 130;
    static constexpr int kDefaultPercent = 100;

    Canvas* canvas = nullptr;
    // The canvas's reference resolution at 100 %.
    Vector2 baseResolution{1920.0f, 1080.0f};

    // The stored scale, checked.
    static int StoredPercent();
    // Stores `percent` (clamped into the range) and applies it to the active scene.
    static void SetPercent(int percent);

    void Start() override;
    void Apply(int percent);
    int percent() const { return percent_; }

private:
    int percent_ = kDefaultPercent;
};

}  // namespace hf
