#pragma once
// Turns a wanted change of the view angles into mouse motion the way a hand does: it closes a
// fraction of the gap each frame, never faster than a top turn rate, and learns how many degrees
// the game turns per pixel of motion from what the view actually did (the look sensitivity is
// a player setting, so the autopilot cannot know it in advance).
//
// Angles in degrees; yaw positive to the right, pitch positive upward. Pixels as the mouse
// reports them: x grows to the right, y grows upward (see Input.h).
#include "platform/core/Math.h"

namespace hf {

class LookSteering {
public:
    // Top speed of a turn, degrees per second, on each axis.
    float maxTurnRate = 160.0f;
    // Fraction of the remaining gap closed per second (clamped to one frame's worth).
    float closeRate = 10.0f;
    // Gaps below this are left alone, so the view settles instead of trembling.
    float deadZone = 0.05f;

    explicit LookSteering(float degreesPerPixel = 0.015f) : degreesPerPixel_(degreesPerPixel) {}

    // Mouse motion for this frame of `dt` seconds toward the given gaps.
    Vector2 MouseDelta(float yawGap, float pitchGap, float dt) const;
    // Feeds back what a frame's motion did: `pixels` of horizontal motion sent, `turnedDegrees`
    // of yaw seen afterwards. Small motions and readings of the wrong sign are ignored; one
    // reading changes the estimate by at most a factor of two.
    void Observe(float pixels, float turnedDegrees);
    float degreesPerPixel() const { return degreesPerPixel_; }

private:
    float Step(float gap, float dt) const;
    float degreesPerPixel_;
};

}  // namespace hf
