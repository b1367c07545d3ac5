#include "platform/render/RenderQuality.h"

#include <algorithm>

namespace hf {

RenderQuality RenderQuality::ForLevel(int level) {
    switch (std::clamp(level, 0, 2)) {
        case 0: return {0, 0, 1, 0.75f};    // Low: no shadows, no multisampling, a smaller scene
        case 1: return {1024, 1, 2, 1.0f};  // Medium
        default: return {2048, 2, 4, 1.0f}; // High
    }
}

}  // namespace hf
