#pragma once
// The directional light's view for the shadow map: an orthographic box around the part of the
// main camera's view that lies within the shadow distance, looking along the light. The box is
// a sphere's bound (its size does not change as the camera turns) and its centre moves in
// whole shadow-map texels, so shadow edges do not crawl when the camera moves.
#include "platform/core/Math.h"

namespace hf {

class Camera;

class ShadowFrustum {
public:
    // `lightDirection` is the way the light travels. Casters up to `casterReach` units behind
    // the box (toward the light) still throw shadows into it.
    static Matrix4x4 Fit(const Camera& camera, float aspect, const Vector3& lightDirection, float shadowDistance,
                         int mapSize, float casterReach = 60.0f);
};

}  // namespace hf
