// Which camera motions between two frames the motion blur treats as motion, as stillness, or
// as a cut.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/post/MotionBlurPass.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

struct MotionCase {
    const char* name;
    Vector3 move;       // world units between the frames
    float turnDegrees;  // about the vertical axis between the frames
    bool blurs;
};

class MotionBlurReprojectionTest : public EngineFixture, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(MotionBlurReprojectionTest, SmallMotionsBlurWhileStillnessAndCutsDoNot) {
    const MotionCase& c = GetParam();
    LoadEmpty();
    GameObject& eye = scene().CreateGameObject("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    eye.transform().SetPosition({1.0f, 2.0f, 3.0f});
    eye.transform().SetRotation(Quat::Euler(10.0f, 30.0f, 0.0f));
    const float aspect = 16.0f / 9.0f;
    const Matrix4x4 before = camera.viewProjectionMatrix(aspect);
    eye.transform().SetPosition(eye.transform().position() + c.move);
    eye.transform().SetRotation(Quat::Euler(0.0f, c.turnDegrees, 0.0f) * eye.transform().rotation());
    const auto reprojection = MotionBlurPass::Reprojection(camera.viewProjectionMatrix(aspect), before);
    EXPECT_EQ(reprojection.has_value(), c.blurs);
    if (!reprojection) return;
    // What the middle of the screen shows now stood to the right of the old middle when the
    // camera turned right (positive yaw), and to the left when it turned left.
    const Vector4 far = *reprojection * Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    const float shiftX = far.x / far.w;
    if (c.turnDegrees > 0.0f) EXPECT_GT(shiftX, 0.0f);
    if (c.turnDegrees < 0.0f) EXPECT_LT(shiftX, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Motions, MotionBlurReprojectionTest,
    ::testing::Values(MotionCase{"Still", {0.0f, 0.0f, 0.0f}, 0.0f, false},
                      MotionCase{"TurnRight", {0.0f, 0.0f, 0.0f}, 2.0f, true},
                      MotionCase{"TurnLeft", {0.0f, 0.0f, 0.0f}, -2.0f, true},
                      MotionCase{"Strafe", {0.1f, 0.0f, 0.0f}, 0.0f, true},
                      // A respawn or a switch of camera: the frames show different places.
                      MotionCase{"TeleportFar", {0.0f, 0.0f, 40.0f}, 0.0f, false},
                      MotionCase{"TurnAround", {0.0f, 0.0f, 0.0f}, 150.0f, false}),
    [](const ::testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.name); });

TEST(MotionBlurReprojection, AFirstFrameWithNoPreviousViewIsACut) {
    const Matrix4x4 view = glm::perspectiveLH_NO(1.0f, 16.0f / 9.0f, 0.1f, 500.0f);
    EXPECT_FALSE(MotionBlurPass::Reprojection(view, Matrix4x4(1.0f)).has_value());
}

}  // namespace
}  // namespace hf::testing
