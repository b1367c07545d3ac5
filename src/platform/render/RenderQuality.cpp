#include "platform/render/RenderQuality.h"

#include <algorithm>

namespace hf {

RenderQuality RenderQuality::ForLevel(int level) {
    switch (std::clamp(level, 0, 2)) {
        case 0: return {0, 0, 1, 0.5f, false, false, 1.0f, 1, true, false};  // Low: no shadows, a smaller scene
        case 1: return {1024, 0, 1, 1.0f, false, false, 1.0f, 1};  // Medium: crisp shadows, no multisampling
        // High: soft shadows reaching further, smooth edges, gloss. Anisotropic filtering stays
        // off: it tripled a software rasteriser's frame.
        default: return {2048, 2, 4, 1.0f, true, true, 1.75f, 1, false};
    }
}

}  // namespace hf
