/*
 * Checks a touch area that turns a finger's movement into look input, either directly or eased
 * over several frames. Build loads a pad with chosen gains and runs a frame, in which stored
 * sensitivity may replace those gains. Touch then presses or drags a finger and runs one frame,
 * after which tests read look, look_target and moving. A press sets the point that movement is
 * measured from, so it has to come before a drag.
 */
#include "game/player/TouchController.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/progression/PrefKeys.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiTestSupport.h"

namespace hf::testing {
namespace {

// A look pad over the right half of a 1280 x 720 pixel canvas, fingers driven through the
// scripted input so the event system delivers them.
class TouchControllerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The preferences are put in memory before a test stores a sensitivity, because Build
        // reads it when the pad starts.
        PlayerPrefs::UseMemoryStore();
    }

    void Build(bool smoothMove = false, bool loadSettings = true) {
        Load([&, smoothMove, loadSettings](Scene& s) {
            Canvas& c = PixelCanvas(s);
            pad = &Box(c, "LookPad", {960.0f, 360.0f}, {640.0f, 720.0f}).gameObject().AddComponent<TouchController>();
            pad->smoothMove = smoothMove;
            pad->smoothSpeed = 6.0f;
            pad->loadSettings = loadSettings;
            // These gains survive when loadSettings is false. Several tests use that to work with
            // plain factors of 0.5 and -0.25.
            pad->smoothX = 0.5f;
            pad->smoothY = -0.25f;
        });
        Input::state().SetTouchSupported(true);
        Step();
    }
    void Touch(int finger, const Vector2& at, bool down) {
        if (down) {
            ScriptedInput::TouchDown(finger, at);
        } else {
            ScriptedInput::TouchMove(finger, at);
        }
        Step();
    }

    TouchController* pad = nullptr;
};

struct SensitivityCase {
    std::optional<int> stored;
    bool loadSettings;
    float smoothX;
    float smoothY;
};

TEST_F(TouchControllerTest, TheStoredSensitivitySetsTheGainsWhenThePadStarts) {
    // The expected gains follow 0.075 + 0.03 x stored and -0.05 - 0.02 x stored. For 7 that is
    // 0.285 and -0.19; for 12 it is 0.435 and -0.29.
    const SensitivityCase cases[] = {
        {7, true, 0.285f, -0.19f},
        {0, true, 0.075f, -0.05f},
        {std::nullopt, true, 0.075f, -0.05f},  // absent reads 0
        {12, true, 0.435f, -0.29f},
        {7, false, 0.5f, -0.25f},  // the scene's own gains are kept
    };
    for (const SensitivityCase& c : cases) {
        // Clears the value of the case before, or the case with nothing stored would read that
        // one.
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetInt(prefs::sensitivity, *c.stored);
        Build(false, c.loadSettings);
        const std::string what = "stored " + (c.stored ? std::to_string(*c.stored) : std::string("none"));
        EXPECT_NEAR(pad->smoothX, c.smoothX, 1e-5f) << what;
        EXPECT_NEAR(pad->smoothY, c.smoothY, 1e-5f) << what;
        if (c.loadSettings) {
            EXPECT_EQ(pad->sensitivity_index, c.stored.value_or(0)) << what;
        }
    }
}

TEST_F(TouchControllerTest, LookIsTheFingersMovementSinceTheLastFrameTimesTheGains) {
    // Has to come before Build, since the gains are worked out when the pad starts.
    PlayerPrefs::SetInt(prefs::sensitivity, 7);
    Build();
    Touch(0, {900.0f, 300.0f}, true);
    EXPECT_TRUE(pad->moving);
    EXPECT_EQ(pad->look, Vector2(0.0f)) << "the frame of the press";
    Step(3);
    EXPECT_EQ(pad->look, Vector2(0.0f)) << "a finger held still";

    Touch(0, {910.0f, 300.0f}, false);
    // Ten pixels to the right times 0.285 gives 2.85.
    EXPECT_NEAR(pad->look.x, 10.0f * 0.285f, 1e-4f);
    EXPECT_FLOAT_EQ(pad->look.y, 0.0f);
    Step();
    EXPECT_EQ(pad->look, Vector2(0.0f)) << "only the frame of the movement";

    Touch(0, {906.0f, 320.0f}, false);
    // Measured from the last position (910, 300) and not from the press at 900: -4 x 0.285 = -1.14
    // across, and 20 x -0.19 = -3.8 in pitch.
    EXPECT_NEAR(pad->look.x, -4.0f * 0.285f, 1e-4f);
    EXPECT_NEAR(pad->look.y, 20.0f * -0.19f, 1e-4f) << "dragging up gives a negative pitch input";
    const float frames = pad->drag;
    // The finger does not move in these two frames, yet the count must still rise by two.
    Step(2);
    EXPECT_FLOAT_EQ(pad->drag, frames + 2.0f) << "every held frame counts";
}

TEST_F(TouchControllerTest, LiftingTheFingerStopsTheLookAtOnce) {
    Build(false, false);
    Touch(0, {900.0f, 300.0f}, true);
    // Move and lift are both delivered in one frame; the lift must win, so the 50 pixels leave no
    // look behind.
    ScriptedInput::TouchMove(0, {950.0f, 300.0f});
    ScriptedInput::TouchUp(0, {950.0f, 300.0f});
    Step();
    EXPECT_FALSE(pad->moving);
    EXPECT_EQ(pad->look, Vector2(0.0f)) << "moved and lifted in the same frame";
    Touch(1, {700.0f, 100.0f}, true);
    Touch(1, {702.0f, 100.0f}, false);
    // From 700 to 702 is 2 pixels, and 2 x 0.5 = 1. Measured from the old finger's 950, it would
    // be -124.
    EXPECT_NEAR(pad->look.x, 1.0f, 1e-5f) << "a new finger is measured from its own press";
}

TEST_F(TouchControllerTest, SmoothLookEasesTowardTheMovementAndBackToRest) {
    Build(true, false);
    Touch(0, {900.0f, 300.0f}, true);
    Touch(0, {920.0f, 300.0f}, false);
    const float t = 6.0f * static_cast<float>(kFrame);  // clamp01(smoothSpeed x frame time)
    // The target takes the whole movement at once, 20 x 0.5 = 10, while look covers just the
    // fraction t of the way in this frame.
    EXPECT_NEAR(pad->look_target().x, 10.0f, 1e-4f);
    EXPECT_NEAR(pad->look.x, 10.0f * t, 1e-4f) << "one easing step toward the movement";
    ScriptedInput::TouchUp(0, {920.0f, 300.0f});
    Step();
    EXPECT_EQ(pad->look_target(), Vector2(0.0f));
    // The target drops to zero with the lift, but look keeps a part of its value, unlike the
    // direct mode, where it stops at once.
    EXPECT_GT(pad->look.x, 0.0f) << "still easing back";
    Step(120);
    // Each frame leaves the share 1 - t of what remained, so look shrinks toward zero gradually
    // and is compared with a tolerance.
    EXPECT_NEAR(pad->look.x, 0.0f, 1e-3f);
}

TEST_F(TouchControllerTest, AnotherFingersUpDoesNotStopTheTrackedOne) {
    Build(false, false);
    Touch(0, {900.0f, 300.0f}, true);
    Touch(1, {1100.0f, 500.0f}, true);  // takes over the pad
    // Finger 0 no longer owns the pad, so its lift must not end the drag that finger 1 now holds.
    ScriptedInput::TouchUp(0, {900.0f, 300.0f});
    Step();
    EXPECT_TRUE(pad->moving);
    Touch(1, {1104.0f, 500.0f}, false);
    // Finger 1 moved 4 pixels from its own press, and 4 x 0.5 = 2.
    EXPECT_NEAR(pad->look.x, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace hf::testing
