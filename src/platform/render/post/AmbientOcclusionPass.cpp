/*
 * Darkens the picture by an occlusion factor computed from the scene's depth. Apply runs the chain
 * in a fixed order: Occlude fills raw_ from the source depth, Blur reads raw_ into blurred_, and
 * Shade multiplies blurred_ into the destination. The programs are built on the first Apply and
 * kept, while the two buffers are checked against the picture's size each time.
 */
#include "platform/render/post/AmbientOcclusionPass.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/AmbientOcclusion.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/GlRenderTarget.h"
#include "platform/render/post/PostShaders.h"

namespace hf {
namespace {

constexpr int kDepthUnit = 0;
constexpr int kOcclusionUnit = 1;

// What the shader needs to turn depth back into camera space.
Vector4 ProjectionInfo(const Matrix4x4& projection, const Camera& camera) {
    // Keeps near above zero and far strictly beyond it, so depth can be converted back without
    // dividing by zero.
    const float nearPlane = std::max(1e-4f, camera.nearClipPlane);
    const float farPlane = std::max(nearPlane * 1.001f, camera.farClipPlane);
    // The reciprocals undo the projection's x and y scaling.
    return {1.0f / projection[0][0], 1.0f / projection[1][1], nearPlane, farPlane};
}

}  // namespace

bool AmbientOcclusionPass::Handles(const PostEffectSettings& settings) const {
    return dynamic_cast<const AmbientOcclusion*>(&settings) != nullptr;
}

bool AmbientOcclusionPass::Build() {
    // A failure is remembered, so the compile is not repeated and the error is logged once, not
    // every frame.
    if (built_ || failed_) return built_;
    using namespace PostShaders;
    built_ = occlusion_.Build("ambient occlusion", kFullScreenVertex, AmbientOcclusionFragment(kSamples)) &&
             blur_.Build("occlusion blur", kFullScreenVertex, kOcclusionBlurFragment) &&
             apply_.Build("occlusion apply", kFullScreenVertex, kOcclusionApplyFragment);
    if (!built_) {
        failed_ = true;
        Log::Error("Ambient occlusion could not build its GPU programs; the picture is shown without it");
    }
    return built_;
}

void AmbientOcclusionPass::Apply(const PostEffectSettings& settings, const PostEffectContext& context) {
    // The cast is unchecked and relies on Handles having accepted these settings.
    const auto& ao = static_cast<const AmbientOcclusion&>(settings);
    const int downsample = std::clamp(ao.downsample, 1, 4);
    // Rounds up so the last column and row are covered: 1281 pixels at downsample 2 give 641.
    const int w = (context.source.width() + downsample - 1) / downsample;
    const int h = (context.source.height() + downsample - 1) / downsample;
    if (!Build() || !raw_.Ensure(w, h, GL_R8, GL_RED, GL_UNSIGNED_BYTE, true) ||
        !blurred_.Ensure(w, h, GL_R8, GL_RED, GL_UNSIGNED_BYTE, true)) {
        // The destination is bound on this path too, so the caller finds the same target as after
        // a full run.
        context.destination.Bind();
        return;
    }
    Occlude(ao, context, downsample);
    Blur();
    // Must follow the first two steps, which bind their own buffers.
    context.destination.Bind();
    Shade(context, downsample);
}

void AmbientOcclusionPass::Occlude(const AmbientOcclusion& ao, const PostEffectContext& context, int downsample) {
    raw_.Bind();
    occlusion_.Use();
    FullScreenTriangle::BindTexture(kDepthUnit, context.source.depthTexture());
    const Vector2 size(static_cast<float>(context.source.width()), static_cast<float>(context.source.height()));
    occlusion_.Set("uDepth", kDepthUnit);
    occlusion_.Set("uProjInfo", ProjectionInfo(context.projection, context.camera));
    occlusion_.Set("uDepthSize", size);
    occlusion_.Set("uDownsample", static_cast<float>(downsample));
    occlusion_.Set("uRadius", std::max(0.05f, ao.radius));
    occlusion_.Set("uIntensity", std::clamp(ao.intensity, 0.0f, 1.0f));
    // Pixels covered by one unit at distance 1: a 60 degree vertical view has a scale of about
    // 1.732, so 1080 rows give about 935.
    occlusion_.Set("uProjPixels", context.projection[1][1] * 0.5f * size.y);
    occlusion_.Set("uFadeDistance", std::max(1.0f, ao.fadeDistance));
    triangle_.Draw();
}

void AmbientOcclusionPass::Blur() {
    blurred_.Bind();
    blur_.Use();
    FullScreenTriangle::BindTexture(kOcclusionUnit, raw_.texture());
    blur_.Set("uOcclusion", kOcclusionUnit);
    blur_.Set("uTexel", Vector2(1.0f / static_cast<float>(raw_.width()), 1.0f / static_cast<float>(raw_.height())));
    triangle_.Draw();
}

void AmbientOcclusionPass::Shade(const PostEffectContext& context, int downsample) {
    apply_.Use();
    FullScreenTriangle::BindTexture(kOcclusionUnit, blurred_.texture());
    const float ds = static_cast<float>(downsample);
    apply_.Set("uOcclusion", kOcclusionUnit);
    // Half a block less half a pixel: 0 at full size, 0.5 at downsample 2, 1.5 at 4.
    apply_.Set("uOffset", ds * 0.5f - 0.5f);
    // Uses the buffer's size, not the picture's: 641 * 2 = 1282 for a 1281-pixel picture, so one
    // texel still spans exactly two pixels.
    apply_.Set("uScale", Vector2(1.0f / (ds * static_cast<float>(blurred_.width())),
                                 1.0f / (ds * static_cast<float>(blurred_.height()))));
    triangle_.Draw(FullScreenTriangle::Blend::Multiply);
}

}  // namespace hf
