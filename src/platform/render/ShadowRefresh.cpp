/*
 * Compares the current view with the one the kept map was drawn for and limits how many frames
 * show it.
 */
#include "platform/render/ShadowRefresh.h"

namespace hf {

bool ShadowRefresh::CanReuse(const View& now, int showings) const {
    if (!valid_ || shown_ >= showings) return false;
    const View& d = drawn_;
    if (now.camera != d.camera || now.mapSize != d.mapSize || now.fieldOfView != d.fieldOfView ||
        now.aspect != d.aspect || now.reach != d.reach) {
        return false;
    }
    if (glm::dot(now.light, d.light) < 0.99999f) return false;
    // Measured from the drawn view, not the previous frame, so slow movement adds up until a new
    // map is due.
    if (glm::length(now.position - d.position) > kMostMove) return false;
    return glm::dot(now.forward, d.forward) >= kLeastTurnCosine;
}

void ShadowRefresh::Drawn(const View& view, const Matrix4x4& lightViewProjection, int casters) {
    valid_ = true;
    drawn_ = view;
    lightViewProjection_ = lightViewProjection;
    casters_ = casters;
    // The drawing frame counts as a showing: with two allowed, one reuse follows.
    shown_ = 1;
}

}  // namespace hf
