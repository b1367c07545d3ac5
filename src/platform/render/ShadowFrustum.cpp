#include "platform/render/ShadowFrustum.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace hf {

Matrix4x4 ShadowFrustum::Fit(const Camera& camera, float aspect, const Vector3& lightDirection, float shadowDistance,
                             int mapSize, float casterReach) {
    const Transform& t = camera.transform();
    const float nearD = std::max(1e-3f, camera.nearClipPlane);
    const float farD = std::max(nearD + 0.1f, std::min(camera.farClipPlane, shadowDistance));
    const float tanY = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    const float tanX = tanY * std::max(1e-3f, aspect);

    // Bounding sphere of the view slice: its centre on the view axis where the near and far
    // corners are equally far away.
    const float k2 = tanX * tanX + tanY * tanY;
    const float centerD = std::min(farD, 0.5f * (nearD + farD) * (1.0f + k2));
    const float toFar = std::sqrt((farD - centerD) * (farD - centerD) + farD * farD * k2);
    const float toNear = std::sqrt((centerD - nearD) * (centerD - nearD) + nearD * nearD * k2);
    const float radius = std::max(toFar, toNear) * 1.02f;  // a little margin
    const Vector3 center = t.position() + t.forward() * centerD;

    const Vector3 dir = Vec3::Normalized(lightDirection == Vec3::zero ? Vector3(0.0f, -1.0f, 0.0f) : lightDirection);
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vec3::forward : Vec3::up;
    Matrix4x4 view = glm::lookAtLH(Vector3(0.0f), dir, up);

    // Snap the centre, in light space, to the texel grid.
    const float texel = 2.0f * radius / static_cast<float>(std::max(1, mapSize));
    Vector3 c = Vector3(view * Vector4(center, 1.0f));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    const Matrix4x4 projection =
        glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - radius - casterReach, c.z + radius);
    return projection * view;
}

}  // namespace hf
