/*
 * Checks the light's view-projection matrix that ShadowFrustum::Fit builds around a camera's view.
 * One test rebuilds the corners of the visible volume from the camera's inverse matrix and
 * projects them with the light's matrix, expecting them inside its clip box. The other fits twice
 * with a tiny camera move between and expects the same point to land on the same spot of the map.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/ShadowFrustum.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class ShadowFrustumTest : public EngineFixture {};

bool InsideClip(const Matrix4x4& m, const Vector3& p) {
    const Vector4 c = m * Vector4(p, 1.0f);
    // Dividing by w brings the point to normalized coordinates, where the box spans -1 to 1.
    const Vector3 n = Vector3(c) / c.w;
    return std::abs(n.x) <= 1.0f && std::abs(n.y) <= 1.0f && std::abs(n.z) <= 1.0f;
}

TEST_F(ShadowFrustumTest, TheLightsBoxHoldsTheViewUpToTheShadowDistance) {
    LoadEmpty();
    GameObject& go = scene().CreateGameObject("Camera");
    go.transform().SetPositionAndRotation({3.0f, 4.0f, -10.0f}, Quat::Euler(20.0f, 35.0f, 0.0f));
    Camera& cam = go.AddComponent<Camera>();
    const float aspect = 16.0f / 9.0f;
    const float distance = 30.0f;
    const Vector3 light = Vec3::Normalized({0.6f, -0.7f, 0.3f});
    const Matrix4x4 m = ShadowFrustum::Fit(cam, aspect, light, distance, 1024);

    const Matrix4x4 inv = glm::inverse(cam.viewProjectionMatrix(aspect));
    const Transform& t = cam.transform();
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            // A point on the far plane at one screen corner; unprojecting leaves a w that has to
            // be divided out before the ray can be taken.
            Vector4 far = inv * Vector4(x, y, 1.0f, 1.0f);
            const Vector3 dir = Vec3::Normalized(Vector3(far) / far.w - t.position());
            // Corner rays at the near plane and at the shadow distance along the view axis.
            for (float along : {cam.nearClipPlane, distance}) {
                // `along` is a depth on the view axis, so a slanted ray must be longer to reach
                // it: where the dot product is 0.5, a depth of 30 takes 60 units of ray.
                const Vector3 corner = t.position() + dir * (along / glm::dot(dir, t.forward()));
                EXPECT_TRUE(InsideClip(m, corner)) << x << "," << y << " at " << along;
            }
        }
    }
    // A caster well above the view, toward the light, still lands in the map's depth range.
    const Vector3 highCaster = t.position() + t.forward() * 10.0f - light * 40.0f;
    EXPECT_TRUE(InsideClip(m, highCaster));
    EXPECT_FALSE(InsideClip(m, t.position() + t.forward() * 120.0f)) << "beyond the shadow distance";
}

TEST_F(ShadowFrustumTest, TheBoxMovesInWholeTexelsAsTheCameraMoves) {
    LoadEmpty();
    GameObject& go = scene().CreateGameObject("Camera");
    Camera& cam = go.AddComponent<Camera>();
    // Straight down, so the camera's shift in x runs across the map and not along its depth, and
    // would show in pa.x if the box slid with the camera.
    const Vector3 light(0.0f, -1.0f, 0.0f);
    go.transform().SetPosition({0.0f, 2.0f, 0.0f});
    const Matrix4x4 a = ShadowFrustum::Fit(cam, 1.5f, light, 20.0f, 512);
    go.transform().SetPosition({0.001f, 2.0f, 0.0f});  // far less than a texel
    const Matrix4x4 b = ShadowFrustum::Fit(cam, 1.5f, light, 20.0f, 512);
    const Vector4 pa = a * Vector4(1.0f, 0.0f, 5.0f, 1.0f);
    const Vector4 pb = b * Vector4(1.0f, 0.0f, 5.0f, 1.0f);
    EXPECT_FLOAT_EQ(pa.x, pb.x);
    EXPECT_FLOAT_EQ(pa.y, pb.y);
}

}  // namespace
}  // namespace hf::testing
