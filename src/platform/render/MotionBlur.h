#pragma once
// Camera motion blur settings of a post-processing profile: every pixel is smeared along the
// path its point made across the screen since the last frame, as the camera turned or moved.
// Moving objects seen by a still camera stay sharp (only the camera's motion is used).
#include "platform/render/PostEffectSettings.h"

namespace hf {

class MotionBlur : public PostEffectSettings {
public:
    float shutterAngle = 180.0f;  // degrees of a frame the shutter is open: 360 blurs the whole frame's motion
    int sampleCount = 8;          // taps along the motion of a pixel
    float maxBlur = 0.04f;        // longest smear, as a fraction of the picture's height
};

}  // namespace hf
