#include "platform/render/RenderQuality.h"

#include <algorithm>

namespace hf {

RenderQuality RenderQuality::ForLevel(int level) {
    switch (std::clamp(level, 0, 2)) {
        case 0: return {0, 0, 1, 0.75f, false, false};    // Low: no shadows, a smaller scene
        case 1: return {1024, 0, 1, 1.0f, false, false};  // Medium: crisp shadows, no multisampling
        default: return {2048, 2, 4, 1.0f, true, true};   // High: soft shadows, smooth edges
    }
}

}  // namespace hf
