#pragma once
// Turns the scenery under a root into few draws. Every opaque mesh renderer below the root
// (enabled, on an active object, without a property block) joins a combined mesh with the
// others that share its look (texture, contrast, gloss, unlit and double-sided flags,
// emissive, shadow switches) and layer, one combined mesh per cell of a ground grid so that
// culling still skips the cells out of view. Each renderer's colour and texture repeats are
// baked into the combined vertices, so boxes of many colours share one draw.
//
// Call it once the scenery is built and before it is shown. The combined renderers are new
// children of the root ("Static batch ..."); the originals are disabled, while their objects,
// colliders and tags stay as they are. What is batched must then neither move nor change its
// look: a moving door or a tinted target stays out of it (leave it out of the root, or give it
// a property block). See-through renderers are left alone, since they are sorted one by one.
//
//   StaticBatching::Combine(mapRoot);
#include "platform/core/GameObject.h"

namespace hf {

class StaticBatching {
public:
    static constexpr float kDefaultCellSize = 16.0f;  // world units a side

    // Returns the number of combined renderers made.
    static int Combine(GameObject& root, float cellSize = kDefaultCellSize);
};

}  // namespace hf
