#pragma once
// Lighting, sky and shadow values shared by every camera of a frame, already in the form the
// shaders take (linear colours where lighting needs them).
#include "platform/render/gl/Gl.h"

#include "platform/core/Math.h"

namespace hf {

struct FrameLighting {
    bool perPixel = false;  // light, gloss and fog per pixel (else per vertex), see RenderQuality

    Vector3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    Vector3 lightColor{0.0f};                    // linear, times intensity; zero without a light
    Vector3 ambientSky{0.0f};
    Vector3 ambientEquator{0.0f};
    Vector3 ambientGround{0.0f};

    bool shadows = false;
    Matrix4x4 lightViewProjection{1.0f};
    GLuint shadowTexture = 0;
    int shadowRadius = 0;
    float shadowStrength = 0.0f;
    float shadowBias = 0.0f;
    float shadowTexel = 0.0f;

    bool fog = false;
    Vector3 fogColor{0.0f};  // linear
    Vector2 fogRange{0.0f};

    Vector3 skyZenith{0.0f};  // display space
    Vector3 skyHorizon{0.0f};
    Vector3 skyGround{0.0f};
    Vector3 sunColor{0.0f};
    float cloudCover = 0.0f;
    bool bakedSky = false;  // the sky read from a picture baked once (else worked out per pixel)
};

}  // namespace hf
