#pragma once
// Screen-space ambient occlusion for AmbientOcclusion settings. Three steps, two of them at
// 1/downsample of the picture's size so a software rasteriser can afford it: the occlusion
// from the depth buffer (8 taps a pixel), a 4 x 4 blur that keeps to its surface, then the
// full-size picture darkened by it. Writes the scene's depth on for the passes after it.
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/PostEffectPass.h"
#include "platform/render/post/FullScreenTriangle.h"
#include "platform/render/post/PostBuffer.h"

namespace hf {

class AmbientOcclusion;

class AmbientOcclusionPass final : public PostEffectPass {
public:
    static constexpr int kSamples = 8;

    bool Handles(const PostEffectSettings& settings) const override;
    void Apply(const PostEffectSettings& settings, const PostEffectContext& context) override;

private:
    bool Build();
    void Occlude(const AmbientOcclusion& ao, const PostEffectContext& context, int downsample);
    void Blur();
    void Composite(const PostEffectContext& context, int downsample);

    GlShader occlusion_;
    GlShader blur_;
    GlShader composite_;
    PostBuffer raw_;      // (occlusion, depth) at the reduced size
    PostBuffer blurred_;  // the same, blurred
    FullScreenTriangle triangle_;
    bool built_ = false;
    bool failed_ = false;
    Vector4 projInfo_{1.0f};
};

}  // namespace hf
