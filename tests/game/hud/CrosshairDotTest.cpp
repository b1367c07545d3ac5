// The crosshair dot: the pulse on a shot and the easing back to rest.
#include "game/hud/CrosshairDot.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class CrosshairDotTest : public EngineFixture {
protected:
    // The shot flag is static and outlives the scene, so it is cleared before and after each test.
    // A leftover true would pulse the next dot in its first frame.
    void SetUp() override {
        EngineFixture::SetUp();
        CrosshairDot::shootEffect = false;
    }
    void TearDown() override {
        CrosshairDot::shootEffect = false;
        EngineFixture::TearDown();
    }

    // Sets the fields before any frame has run, because the component takes its rest scale from
    // them when it starts. Callers must step once before they check a scale.
    Transform& Build(float normal, float shoot, float speed) {
        Scene& s = LoadEmpty();
        GameObject& obj = s.CreateGameObject("Dot");
        crosshair = &obj.AddComponent<CrosshairDot>();
        crosshair->dot = &obj.transform();
        crosshair->normal = normal;
        crosshair->shoot = shoot;
        crosshair->speed = speed;
        return obj.transform();
    }

    CrosshairDot* crosshair = nullptr;
};

TEST_F(CrosshairDotTest, AShotJumpsToTheShotScaleAndClearsTheFlag) {
    Transform& dot = Build(1.0f, 2.0f, 6.0f);
    Step();
    EXPECT_FLOAT_EQ(dot.localScale().x, 1.0f);
    // Raising the static flag is the whole signal for a shot. The next update consumes it, so one
    // shot gives one pulse.
    CrosshairDot::shootEffect = true;
    Step();
    EXPECT_FALSE(CrosshairDot::shootEffect);
    for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ(dot.localScale()[axis], 2.0f);
}

TEST_F(CrosshairDotTest, TheDotEasesBackByTheRateTimesTheFrameTimeOfTheRemainingDistance) {
    Transform& dot = Build(1.0f, 2.0f, 6.0f);
    Step();
    CrosshairDot::shootEffect = true;
    Step();
    const float fraction = 6.0f * static_cast<float>(kFrame);  // 0.1 of what is left per frame
    // The expected scale follows the same recurrence as the dot: 2.0, then 1.9, then 1.81, with a
    // tenth of the gap to 1 closed in each frame.
    float expected = 2.0f;
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        expected += (1.0f - expected) * fraction;
        EXPECT_NEAR(dot.localScale().x, expected, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(dot.localScale().z, expected, 1e-4f);
    }
    // After 120 more frames about 0.9 to the power of 120 of the gap is left, some three
    // millionths.
    Step(120);
    EXPECT_NEAR(dot.localScale().y, 1.0f, 1e-3f);
}

TEST_F(CrosshairDotTest, ARestScaleOtherThanOneIsTakenWhenTheDotStartsAndAFastRateSnaps) {
    // A speed of 1000 gives about 16.7 per frame. The fraction has to stop at 1, or the dot would
    // shoot far past its rest scale.
    Transform& dot = Build(0.5f, 1.5f, 1000.0f);
    Step();
    EXPECT_EQ(crosshair->normalScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(dot.localScale().x, 0.5f) << "a rate above one per frame snaps to rest";
    CrosshairDot::shootEffect = true;
    Step();
    // Easing after the pulse would snap the dot back to 0.5 within the same frame, and the shot
    // would never be seen at this speed.
    EXPECT_FLOAT_EQ(dot.localScale().x, 1.5f) << "the pulse is applied after the easing";
    Step();
    EXPECT_FLOAT_EQ(dot.localScale().x, 0.5f);
}

}  // namespace
}  // namespace hf::testing
