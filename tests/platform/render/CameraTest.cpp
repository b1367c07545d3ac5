/*
 * Checks the camera's projection maths and its choice of a main camera against positions worked
 * out by hand. The fixture loads an empty scene before each test, and cameras are then built in it
 * at a given pose. Most tests push a world point through WorldToScreenPoint and compare the pixel,
 * while the others read the raw matrix, go back from pixel to ray, or rank several cameras.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// A 16:9 screen with its centre at (640, 360), the numbers the assertions below rely on.
const Vector2 kScreen{1280.0f, 720.0f};

class CameraTest : public EngineFixture {
protected:
    Camera& MakeCamera(const Vector3& position, const Quaternion& rotation, const std::string& name = "Camera") {
        GameObject& go = scene().CreateGameObject(name);
        go.transform().SetPositionAndRotation(position, rotation);
        return go.AddComponent<Camera>();
    }
    // The base set-up has to run first, and the scene must be loaded before MakeCamera can add
    // objects to it.
    void SetUp() override {
        EngineFixture::SetUp();
        LoadEmpty();
    }
};

TEST_F(CameraTest, APointStraightAheadLandsAtTheScreenCentre) {
    Camera& cam = MakeCamera({1.0f, 2.0f, 3.0f}, Quat::Euler(10.0f, 30.0f, 0.0f));
    const Vector3 ahead = cam.transform().position() + cam.transform().forward() * 7.0f;
    const Vector3 s = cam.WorldToScreenPoint(ahead, kScreen);
    EXPECT_NEAR(s.x, 640.0f, 1e-2f);
    EXPECT_NEAR(s.y, 360.0f, 1e-2f);
    EXPECT_NEAR(s.z, 7.0f, 1e-4f) << "z is the distance along the view axis";
}

// Screen y grows upwards: a point above the view axis lands at y over 360. A negative z marks a
// point behind the camera, so callers must check it before trusting x and y.
TEST_F(CameraTest, RightUpAndBehindLandWhereAViewerExpects) {
    Camera& cam = MakeCamera(Vec3::zero, Quat::identity);
    struct Case {
        Vector3 world;
        bool rightHalf;
        bool topHalf;
    };
    const Case cases[] = {
        {{2.0f, 0.5f, 10.0f}, true, true},
        {{-2.0f, 0.5f, 10.0f}, false, true},
        {{2.0f, -0.5f, 10.0f}, true, false},
        {{-2.0f, -0.5f, 10.0f}, false, false},
    };
    for (const Case& c : cases) {
        const Vector3 s = cam.WorldToScreenPoint(c.world, kScreen);
        EXPECT_EQ(s.x > 640.0f, c.rightHalf) << c.world.x;
        EXPECT_EQ(s.y > 360.0f, c.topHalf) << c.world.y;
    }
    EXPECT_LT(cam.WorldToScreenPoint({0.0f, 0.0f, -5.0f}, kScreen).z, 0.0f) << "behind the camera";

    // Turned a quarter to the right, the camera looks down +X and sees +Z on its left.
    cam.transform().SetRotation(Quat::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_NEAR(cam.WorldToScreenPoint({10.0f, 0.0f, 0.0f}, kScreen).x, 640.0f, 1e-2f);
    EXPECT_LT(cam.WorldToScreenPoint({10.0f, 0.0f, 2.0f}, kScreen).x, 640.0f);
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndReachesTheScreenEdges) {
    Camera& cam = MakeCamera(Vec3::zero, Quat::identity);
    for (float fov : {40.0f, 60.0f, 90.0f}) {
        cam.fieldOfView = fov;
        const float half = fov * 0.5f * Mathf::Deg2Rad;
        // At 90 degrees the half angle is 45, so the top edge at depth 10 is y = 10 and the right
        // edge is x = 10 * 1280 / 720, about 17.78.
        const Vector3 topEdge(0.0f, std::tan(half) * 10.0f, 10.0f);
        EXPECT_NEAR(cam.WorldToScreenPoint(topEdge, kScreen).y, 720.0f, 0.05f) << fov;
        const Vector3 rightEdge(std::tan(half) * 10.0f * kScreen.x / kScreen.y, 0.0f, 10.0f);
        EXPECT_NEAR(cam.WorldToScreenPoint(rightEdge, kScreen).x, 1280.0f, 0.05f) << fov;
    }
}

TEST_F(CameraTest, NearAndFarPlanesMapToTheDepthRange) {
    Camera& cam = MakeCamera(Vec3::zero, Quat::identity);
    cam.nearClipPlane = 0.5f;
    cam.farClipPlane = 100.0f;
    const Matrix4x4 vp = cam.viewProjectionMatrix(16.0f / 9.0f);
    // Clip space needs the divide by w. Depth is not linear: with these planes z = 5 already gives
    // about 0.81 and z = 50 about 0.99.
    auto ndcZ = [&](float z) {
        const Vector4 c = vp * Vector4(0.0f, 0.0f, z, 1.0f);
        return c.z / c.w;
    };
    EXPECT_NEAR(ndcZ(0.5f), -1.0f, 1e-4f);
    EXPECT_NEAR(ndcZ(100.0f), 1.0f, 1e-4f);
    EXPECT_LT(ndcZ(5.0f), ndcZ(50.0f));
}

TEST_F(CameraTest, ScreenPointToRayGoesBackThroughTheProjectedPoint) {
    Camera& cam = MakeCamera({0.0f, 3.0f, -8.0f}, Quat::Euler(15.0f, -20.0f, 0.0f));
    const Vector3 world(1.5f, 0.5f, 4.0f);
    const Vector3 s = cam.WorldToScreenPoint(world, kScreen);
    // Dropping s.z loses the distance, so only the direction from the ray's origin can be
    // compared. A dot product of 0.99999 allows about a quarter of a degree.
    const CameraRay ray = cam.ScreenPointToRay(Vector2(s), kScreen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
    const Vector3 toPoint = Vec3::Normalized(world - ray.origin);
    EXPECT_GT(glm::dot(toPoint, ray.direction), 0.99999f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheLowestDepthAndDrawOrderFollowsDepth) {
    Camera& overlay = MakeCamera(Vec3::zero, Quat::identity, "Overlay");
    overlay.depth = 5.0f;
    Camera& low = MakeCamera(Vec3::zero, Quat::identity, "Low");
    low.depth = -1.0f;
    Camera& off = MakeCamera(Vec3::zero, Quat::identity, "Off");
    // The lowest depth of the three, so the disabled camera would win if it were not skipped.
    off.depth = -9.0f;
    off.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &low);
    EXPECT_EQ(Camera::AllInDrawOrder(scene()), (std::vector<Camera*>{&low, &overlay}));

    overlay.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &overlay);
    overlay.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &low) << "an inactive tagged camera is not the main one";
}

}  // namespace
}  // namespace hf::testing
