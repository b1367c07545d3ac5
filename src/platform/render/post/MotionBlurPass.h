#pragma once
// Camera motion blur for MotionBlur settings: each pixel's point, found from its depth, is
// projected with last frame's view-projection, and the pixel is averaged along the path
// between the two. The smear is worked out at half size (a software rasteriser cannot afford
// ten reads per pixel at full size) and laid over the sharp picture in place, as much as there
// is motion. A camera that has not moved gives the picture unchanged, and a cut (a new scene,
// a respawn, a camera switch) is not smeared.
#include <optional>

#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/PostEffectPass.h"
#include "platform/render/post/FullScreenTriangle.h"
#include "platform/render/post/PostBuffer.h"

namespace hf {

class MotionBlurPass final : public PostEffectPass {
public:
    bool Handles(const PostEffectSettings& settings) const override;
    void Apply(const PostEffectSettings& settings, const PostEffectContext& context) override;
    bool drawsInPlace() const override { return true; }

    // This frame's NDC to last frame's clip space; empty when the camera has not moved, or has
    // moved so far (more than a quarter of the screen) that the frames are not one motion.
    static std::optional<Matrix4x4> Reprojection(const Matrix4x4& viewProjection, const Matrix4x4& previousViewProjection);

private:
    bool Build(int samples);
    void Smear(const PostEffectContext& context, const Matrix4x4& reprojection, float shutter, float maxBlur);
    void LayOver();

    GlShader smear_;
    GlShader upscale_;
    int builtSamples_ = 0;
    bool failed_ = false;
    PostBuffer half_;  // (smeared colour, its share) at half size
    FullScreenTriangle triangle_;
};

}  // namespace hf
