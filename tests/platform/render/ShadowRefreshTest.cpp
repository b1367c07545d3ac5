/*
 * Checks when a shadow map drawn earlier may be shown again. A View records what the map was drawn
 * for; Drawn stores it with the matrix and caster count, and CanReuse compares it with the current
 * view and a limit on showings. Reused counts one more showing, and Forget discards the stored
 * map. The first test varies the view against one drawn map, the second walks through the count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/ShadowRefresh.h"

namespace hf::testing {
namespace {

ShadowRefresh::View Looking(const Vector3& position, float yawDegrees) {
    ShadowRefresh::View v;
    v.camera = reinterpret_cast<const Camera*>(0x10);  // only compared, never used
    v.position = position;
    const float yaw = yawDegrees * Mathf::Deg2Rad;
    // Yaw 0 looks along +z and positive yaw turns toward +x.
    v.forward = Vector3(std::sin(yaw), 0.0f, std::cos(yaw));
    v.light = Vec3::Normalized(Vector3(0.3f, -1.0f, 0.2f));
    v.fieldOfView = 60.0f;
    v.aspect = 16.0f / 9.0f;
    v.reach = 45.0f;
    v.mapSize = 1024;
    return v;
}

TEST(ShadowRefreshTest, AMapIsShownAgainOnlyWhileTheViewHoldsStillEnoughAndAsOftenAsAllowed) {
    const ShadowRefresh::View drawn = Looking({0.0f, 1.7f, 0.0f}, 0.0f);
    struct Row {
        const char* what;
        ShadowRefresh::View now;
        bool reuse;
    };
    ShadowRefresh::View otherLight = drawn;
    // Turns the light by about 2.5 degrees. That is less than the 4-degree camera turn accepted
    // below, so the light is held to a tighter tolerance than the view.
    otherLight.light = Vec3::Normalized(Vector3(0.35f, -1.0f, 0.2f));
    ShadowRefresh::View zoomed = drawn;
    zoomed.fieldOfView = 40.0f;
    ShadowRefresh::View otherCamera = drawn;
    otherCamera.camera = reinterpret_cast<const Camera*>(0x20);
    ShadowRefresh::View resized = drawn;
    resized.mapSize = 2048;
    ShadowRefresh::View wider = drawn;
    wider.aspect = 19.5f / 9.0f;
    // The rows bracket the tolerances: the walking step is about 0.1 units long and passes, the
    // stride of 0.4 does not; a turn of 4 degrees passes, 6 does not.
    const Row rows[] = {
        {"the same view", drawn, true},
        {"a step of a walk", Looking({0.08f, 1.72f, 0.05f}, 0.0f), true},
        {"a small turn", Looking({0.0f, 1.7f, 0.0f}, 4.0f), true},
        {"a long stride", Looking({0.0f, 1.7f, 0.4f}, 0.0f), false},
        {"a respawn", Looking({30.0f, 1.7f, -12.0f}, 0.0f), false},
        {"a flick of the mouse", Looking({0.0f, 1.7f, 0.0f}, 6.0f), false},
        {"another light", otherLight, false},
        {"a zoomed lens", zoomed, false},
        {"another camera", otherCamera, false},
        {"a rebuilt map", resized, false},
        {"a wider window", wider, false},
    };
    for (const Row& r : rows) {
        ShadowRefresh refresh;
        EXPECT_FALSE(refresh.CanReuse(r.now, 2)) << r.what << ": nothing drawn yet";
        refresh.Drawn(drawn, Matrix4x4(2.0f), 7);
        EXPECT_EQ(refresh.CanReuse(r.now, 2), r.reuse) << r.what;
        // The limit includes the frame the map was drawn in, so a limit of 1 leaves no showing to
        // reuse, even for an identical view.
        EXPECT_FALSE(refresh.CanReuse(r.now, 1)) << r.what << ": drawn every frame";
    }
}

TEST(ShadowRefreshTest, AShownMapIsDrawnAnewOnceItsShowingsAreUsedOrTheSceneGoes) {
    const ShadowRefresh::View view = Looking({0.0f, 1.7f, 0.0f}, 0.0f);
    ShadowRefresh refresh;
    refresh.Drawn(view, Matrix4x4(3.0f), 12);
    EXPECT_EQ(refresh.casters(), 12);
    EXPECT_EQ(refresh.lightViewProjection(), Matrix4x4(3.0f));
    // With a limit of 3 the count goes 1 after Drawn, then 2 and 3 after the two Reused calls, and
    // reuse ends at 3. Asking does not add to it.
    ASSERT_TRUE(refresh.CanReuse(view, 3));
    refresh.Reused();
    EXPECT_TRUE(refresh.CanReuse(view, 3)) << "shown twice of three";
    refresh.Reused();
    EXPECT_FALSE(refresh.CanReuse(view, 3)) << "shown three times";
    // Drawing starts the count over, so the used-up limit applies afresh.
    refresh.Drawn(view, Matrix4x4(4.0f), 5);
    EXPECT_TRUE(refresh.CanReuse(view, 3));
    refresh.Forget();
    EXPECT_FALSE(refresh.CanReuse(view, 3)) << "a new scene's map is drawn first";
}

}  // namespace
}  // namespace hf::testing
