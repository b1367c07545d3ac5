#include "platform/render/SkyRegion.h"

#include <cmath>

namespace hf {

SkyRegion SkyRegion::Of(const Vector3& center, const Vector3& right, const Vector3& up) {
    // Level and ahead: the centre ray's heading. Straight up or down there is none, and the
    // horizon alone (ray height 0) bounds the region.
    Vector3 ahead(center.x, 0.0f, center.z);
    const float level = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z);
    const float lenience = level > 1e-4f * glm::length(center) ? kSlack / level : 0.0f;
    ahead *= lenience;
    // Linear in screen space: the height of the ray plus the slack times its level reach ahead.
    const auto lift = [&ahead](const Vector3& v) { return v.y + glm::dot(v, ahead); };
    const float a = lift(center);
    const float b = lift(right);
    const float c = lift(up);
    const auto inside = [&](const Vector2& p) { return a + b * p.x + c * p.y; };

    // The screen's square clipped to inside >= 0 (one edge of Sutherland-Hodgman).
    const Vector2 square[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    SkyRegion region;
    for (int i = 0; i < 4; ++i) {
        const Vector2& p = square[i];
        const Vector2& q = square[(i + 1) % 4];
        const float fp = inside(p);
        const float fq = inside(q);
        if (fp >= 0.0f) region.corners[static_cast<size_t>(region.count++)] = p;
        if ((fp >= 0.0f) != (fq >= 0.0f)) {
            region.corners[static_cast<size_t>(region.count++)] = p + (q - p) * (fp / (fp - fq));
        }
    }
    if (region.count < 3) region.count = 0;
    return region;
}

}  // namespace hf
