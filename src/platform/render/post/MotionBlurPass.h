#pragma once
// Camera motion blur for MotionBlur settings: each pixel's point, found from its depth, is
// projected with last frame's view-projection, and the pixel is averaged along the path
// between the two. A camera that has not moved gives the picture unchanged, and a cut (a new
// scene, a respawn, a camera switch) is not smeared. Writes the scene's depth on.
#include <optional>

#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/PostEffectPass.h"
#include "platform/render/post/FullScreenTriangle.h"

namespace hf {

class MotionBlurPass final : public PostEffectPass {
public:
    bool Handles(const PostEffectSettings& settings) const override;
    void Apply(const PostEffectSettings& settings, const PostEffectContext& context) override;

    // This frame's NDC to last frame's clip space; empty when the camera has not moved, or has
    // moved so far (more than a quarter of the screen) that the frames are not one motion.
    static std::optional<Matrix4x4> Reprojection(const Matrix4x4& viewProjection, const Matrix4x4& previousViewProjection);

private:
    GlShader* Program(int samples);

    GlShader program_;
    int programSamples_ = 0;
    bool failed_ = false;
    FullScreenTriangle triangle_;
};

}  // namespace hf
