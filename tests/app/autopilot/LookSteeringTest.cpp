#include "app/autopilot/LookSteering.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hf::testing {
namespace {

TEST(LookSteeringTest, EachFrameClosesAShareOfTheGapUpToTheTopTurnRate) {
    struct Case {
        float yawGap, pitchGap, dt;
        Vector2 degrees;  // what the motion should turn the view by
    };
    LookSteering s(0.02f);
    s.maxTurnRate = 240.0f;  // 4 degrees a frame at 60 fps
    s.closeRate = 12.0f;     // a fifth of the gap a frame at 60 fps
    s.deadZone = 0.05f;
    const float frame = 1.0f / 60.0f;
    const Case cases[] = {
        {10.0f, -5.0f, frame, {2.0f, -1.0f}},    // a fifth of each gap
        {90.0f, 0.0f, frame, {4.0f, 0.0f}},      // a wide turn is held to the top rate
        {-90.0f, 30.0f, frame, {-4.0f, 4.0f}},   // on both axes, either way
        {0.04f, -0.04f, frame, {0.0f, 0.0f}},    // inside the dead zone nothing moves
        {10.0f, 0.0f, 0.5f, {10.0f, 0.0f}},      // a long frame closes the gap, not more
    };
    for (const Case& c : cases) {
        const Vector2 px = s.MouseDelta(c.yawGap, c.pitchGap, c.dt);
        EXPECT_NEAR(px.x * 0.02f, c.degrees.x, 1e-4f) << c.yawGap << " " << c.dt;
        EXPECT_NEAR(px.y * 0.02f, c.degrees.y, 1e-4f) << c.pitchGap << " " << c.dt;
    }
}

TEST(LookSteeringTest, LearnsTheRealSensitivityFromWhatTheViewDid) {
    LookSteering s(0.01f);
    // The game really turns 0.05 degrees a pixel: five times the guess.
    for (int i = 0; i < 8; ++i) s.Observe(200.0f, 200.0f * 0.05f);
    EXPECT_NEAR(s.degreesPerPixel(), 0.05f, 0.002f);
    const float learned = s.degreesPerPixel();
    s.Observe(2.0f, 50.0f);      // too little motion to judge
    s.Observe(200.0f, -10.0f);   // turned the other way: something else moved the view
    EXPECT_FLOAT_EQ(s.degreesPerPixel(), learned);
    s.Observe(100.0f, 1000.0f);  // one wild reading moves it by a factor of two at most
    EXPECT_LE(s.degreesPerPixel(), learned * 2.0f + 1e-6f);
}

}  // namespace
}  // namespace hf::testing
