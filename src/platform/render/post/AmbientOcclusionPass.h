#pragma once
// Screen-space ambient occlusion for AmbientOcclusion settings. Three steps, the first two at
// 1/downsample of the picture's size so a software rasteriser can afford them: the occlusion
// from the depth buffer (8 taps a pixel), a 4 x 4 blur, then the picture multiplied, in place,
// by the occlusion scaled back up.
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
    bool drawsInPlace() const override { return true; }

private:
    bool Build();
    void Occlude(const AmbientOcclusion& ao, const PostEffectContext& context, int downsample);
    void Blur();
    void Shade(const PostEffectContext& context, int downsample);

    GlShader occlusion_;
    GlShader blur_;
    GlShader apply_;
    PostBuffer raw_;      // occlusion at the reduced size
    PostBuffer blurred_;  // the same, blurred
    FullScreenTriangle triangle_;
    bool built_ = false;
    bool failed_ = false;
};

}  // namespace hf
