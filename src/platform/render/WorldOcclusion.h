#pragma once
// Keeps the main camera's world labels, bars and tags from showing through walls: an item whose
// anchor the camera cannot see past solid colliders on `occluderMask` fades out, and fades back
// in once the line is clear, so a tag does not flicker at a door's edge. Triggers (hit volumes,
// pickups, zones) and CharacterControllers (the bodies of whoever walks about) never hide one.
// Kept per scene; a scene's builder narrows the mask to its level's layers:
//   WorldOcclusion::Of(scene).occluderMask = ...;
// Only items otherwise on screen ask, each at most once per frame; headless runs never paint
// the overlay, so they never ask at all.
#include <cstdint>
#include <unordered_map>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace hf {

class Component;

class WorldOcclusion final : public SceneExtension {
public:
    static WorldOcclusion& Of(Scene& scene) { return scene.extension<WorldOcclusion>(); }

    bool enabled = true;
    // Layers whose solid colliders hide an item. Every layer but "Ignore Raycast" by default.
    LayerMaskBits occluderMask = ~LayerMask::Bit(2);
    // Time a fade out or in takes (unscaled seconds); 0 hides and shows at once.
    float fadeSeconds = 0.15f;

    // How much of `owner`'s item to show this frame, 0..1, seen from `eye` with its anchor at
    // `anchor`. The first call of a frame casts the ray; later ones of the same frame repeat
    // its answer. An item not asked about last frame (off screen, new) starts at its answer
    // instead of fading to it.
    float Visibility(Scene& scene, const Component& owner, const Vector3& eye, const Vector3& anchor);

private:
    struct State {
        float shown = 1.0f;
        long long frame = 0;
        double time = 0.0;
    };
    bool Blocked(Scene& scene, const Vector3& eye, const Vector3& anchor) const;
    void Prune(long long frame);

    std::unordered_map<uint64_t, State> states_;
    long long prunedFrame_ = 0;
};

}  // namespace hf
