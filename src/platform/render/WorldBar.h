#pragma once
// A horizontal bar that floats at its object and faces the camera (bot health bars): a
// background, then `fill` of its width in `color` from the left. Drawn by the main camera's
// overlay, under the UI canvases; its size follows the distance within the given limits.
#include "platform/core/Component.h"
#include "platform/core/LiveComponents.h"
#include "platform/core/Math.h"
#include "platform/core/Color.h"

namespace hf {

class WorldBar : public Component {
public:
    // On its scene's list, so the overlay finds it without scanning the scene each frame.
    void OnEnable() override { LiveComponents<WorldBar>::Of(scene()).Add(*this); }
    void OnDisable() override { LiveComponents<WorldBar>::Of(scene()).Remove(*this); }

    float fill = 1.0f;  // 0..1, clamped when drawn
    Color color{0.25f, 0.85f, 0.3f, 1.0f};
    Color backgroundColor{0.05f, 0.05f, 0.05f, 0.65f};
    Vector3 offset{0.0f};            // world units from the object's position
    Vector2 worldSize{0.9f, 0.12f};  // width and height in world units
    float minPixelHeight = 5.0f;
    float maxPixelHeight = 14.0f;
    float maxDistance = 80.0f;  // hidden beyond this distance from the camera
};

}  // namespace hf
