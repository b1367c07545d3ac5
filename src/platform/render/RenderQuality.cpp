#include "platform/render/RenderQuality.h"

#include <algorithm>

namespace hf {

RenderQuality RenderQuality::ForLevel(int level) {
    switch (std::clamp(level, 0, 2)) {
        case 0:  // Low: no shadows, a smaller scene
            return {.shadowMapSize = 0, .renderScale = 0.5f, .smoothUpscale = false};
        case 1:  // Medium: crisp shadows, no multisampling
            return {.shadowMapSize = 1024, .shadowShowings = 2};
        default:
            // High: soft shadows reaching further, smooth edges, gloss, the sky worked out per
            // pixel. Anisotropic filtering stays off: it tripled a software rasteriser's frame.
            return {.shadowMapSize = 2048,
                    .shadowFilterRadius = 2,
                    .msaaSamples = 4,
                    .perPixelLighting = true,
                    .trilinearTextures = true,
                    .smoothTextures = true,
                    .shadowReach = 1.75f,
                    .bakedSky = false};
    }
}

}  // namespace hf
