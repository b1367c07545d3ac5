#pragma once
// A text that floats at its object in the world and always faces the camera (bot names,
// damage numbers over heads). Drawn by the overlay of the main camera, under the UI canvases.
// Its pixel size follows the distance, as a sign in the world would, within the given limits
// so it stays readable near and far.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/LiveComponents.h"
#include "platform/core/Math.h"
#include "platform/core/Color.h"

namespace hf {

class WorldLabel : public Component {
public:
    // On its scene's list, so the overlay finds it without scanning the scene each frame.
    void OnEnable() override { LiveComponents<WorldLabel>::Of(scene()).Add(*this); }
    void OnDisable() override { LiveComponents<WorldLabel>::Of(scene()).Remove(*this); }

    WorldLabel() = default;
    explicit WorldLabel(std::string t) : text(std::move(t)) {}

    std::string text;
    Color color = Color::white;
    Vector3 offset{0.0f};       // world units from the object's position
    float worldHeight = 0.3f;   // text height in world units
    float minPixelSize = 12.0f;
    float maxPixelSize = 40.0f;
    bool bold = true;
    bool outline = true;        // a dark rim keeps light text readable on a bright sky
    float maxDistance = 80.0f;  // hidden beyond this distance from the camera
    // Off for a label a WorldTag paints as part of its tag.
    bool standalone = true;
};

}  // namespace hf
