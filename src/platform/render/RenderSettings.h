#pragma once
// Lighting and sky of one scene: hemispheric ambient light (sky colour from above, equator
// from the sides, ground from below), the sky gradient that cameras clearing to the sky draw,
// distance fog and how far shadows reach. Kept per scene, so each scene starts from these
// defaults and its builder sets what it wants:
//   RenderSettings::Of(scene).ambientSkyColor = ...;
#include "platform/core/Scene.h"
#include "platform/core/Color.h"

namespace hf {

class RenderSettings final : public SceneExtension {
public:
    static RenderSettings& Of(Scene& scene) { return scene.extension<RenderSettings>(); }

    Color ambientSkyColor{0.62f, 0.72f, 0.86f, 1.0f};
    Color ambientEquatorColor{0.52f, 0.55f, 0.58f, 1.0f};
    Color ambientGroundColor{0.32f, 0.30f, 0.27f, 1.0f};
    float ambientIntensity = 0.55f;

    Color skyZenithColor{0.26f, 0.47f, 0.80f, 1.0f};
    Color skyHorizonColor{0.75f, 0.84f, 0.93f, 1.0f};
    Color skyGroundColor{0.40f, 0.39f, 0.37f, 1.0f};
    // Share of the sky covered by soft white clouds drifting over the gradient, 0..1.
    float cloudCover = 0.0f;

    bool fog = true;
    Color fogColor{0.75f, 0.84f, 0.93f, 1.0f};
    float fogStart = 30.0f;  // world units from the camera where fog begins
    float fogEnd = 140.0f;   // where it hides everything

    float shadowDistance = 45.0f;  // shadows are drawn up to this far from the main camera
};

}  // namespace hf
