#pragma once
// The part of the screen the sky can show through: above a line a little under the horizon.
// Below it every map's floor covers the view, and a software rasteriser pays for each pixel the
// sky is tested at, hidden or not: clipping the sky's screen-filling shape to this region halves
// its cost when a player looks ahead.
#include <array>

#include "platform/core/Math.h"

namespace hf {

struct SkyRegion {
    // How far under the horizon the region reaches: the ray's drop per unit of level distance.
    static constexpr float kSlack = 0.1f;
    // How far the sky has turned from the horizon's colour to the ground's on that line (the
    // sky's ground gradient takes twice the ray's drop).
    static constexpr float kGroundShare = 2.0f * kSlack;

    // Corners in normalised device coordinates (-1..1), in order around a convex polygon;
    // `count` 0 when the camera sees no sky (looking down at the floor).
    std::array<Vector2, 8> corners{};
    int count = 0;

    // The view ray at screen point (x, y) is `center + x * right + y * up` (world directions).
    static SkyRegion Of(const Vector3& center, const Vector3& right, const Vector3& up);
};

}  // namespace hf
