#pragma once
// A name tag over a participant, painted by the main camera's overlay: its name over a backed
// bar, with the bar's number inside it. The game keeps its ordinary labels and health-bar sprite
// up to date; a tag only points at them and reads them when it is painted, so it costs nothing
// headless or while nothing draws. Labels a tag points at leave `standalone` off, and the bar's
// sprite stays disabled, so neither is drawn on its own.
//
// Painting rules: the tag's size follows the distance within its pixel limits, it fades out
// between `fadeStart` and `maxDistance`, where several tags overlap only the nearest is drawn,
// no tag is drawn over a WorldOverlayBlocker (the HUD's widgets), and a tag the camera cannot
// see past the level fades out (see WorldOcclusion).
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/LiveComponents.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hf {

class SpriteRenderer;
class WorldLabel;

class WorldTag : public Component {
public:
    // On its scene's list, so the overlay finds it without scanning the scene each frame.
    void OnEnable() override { LiveComponents<WorldTag>::Of(scene()).Add(*this); }
    void OnDisable() override { LiveComponents<WorldTag>::Of(scene()).Remove(*this); }

    // The first of these with visible text is the name (a participant keeps one per side).
    std::vector<Ref<WorldLabel>> names;
    Ref<WorldLabel> value;        // the number inside the bar
    Ref<SpriteRenderer> bar;      // the fill's colour; its object's x scale is the fill, 0..1
    Vector3 offset{0.0f};         // world units from the object's position
    float worldHeight = 0.34f;    // the name's text height in world units
    float minPixelSize = 15.0f;
    float maxPixelSize = 30.0f;
    float fadeStart = 28.0f;      // fully opaque up to here
    float maxDistance = 50.0f;    // gone from here
    Color backgroundColor{0.04f, 0.05f, 0.07f, 0.78f};
};

}  // namespace hf
