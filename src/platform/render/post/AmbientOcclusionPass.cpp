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
constexpr int kColorUnit = 1;
constexpr int kOcclusionUnit = 2;

// What the shaders need to turn depth back into camera space.
Vector4 ProjectionInfo(const Matrix4x4& projection, const Camera& camera) {
    const float nearPlane = std::max(1e-4f, camera.nearClipPlane);
    const float farPlane = std::max(nearPlane * 1.001f, camera.farClipPlane);
    return {1.0f / projection[0][0], 1.0f / projection[1][1], nearPlane, farPlane};
}

}  // namespace

bool AmbientOcclusionPass::Handles(const PostEffectSettings& settings) const {
    return dynamic_cast<const AmbientOcclusion*>(&settings) != nullptr;
}

bool AmbientOcclusionPass::Build() {
    if (built_ || failed_) return built_;
    using namespace PostShaders;
    built_ = occlusion_.Build("ambient occlusion", kFullScreenVertex, AmbientOcclusionFragment(kSamples)) &&
             blur_.Build("occlusion blur", kFullScreenVertex, kOcclusionBlurFragment) &&
             composite_.Build("occlusion composite", kFullScreenVertex, kOcclusionCompositeFragment);
    if (!built_) {
        failed_ = true;
        Log::Error("Ambient occlusion could not build its GPU programs; the picture is shown without it");
    }
    return built_;
}

void AmbientOcclusionPass::Apply(const PostEffectSettings& settings, const PostEffectContext& context) {
    const auto& ao = static_cast<const AmbientOcclusion&>(settings);
    const int downsample = std::clamp(ao.downsample, 1, 4);
    const int w = (context.source.width() + downsample - 1) / downsample;
    const int h = (context.source.height() + downsample - 1) / downsample;
    if (!Build() || !raw_.Ensure(w, h, GL_RG16F, GL_RG, GL_HALF_FLOAT) ||
        !blurred_.Ensure(w, h, GL_RG16F, GL_RG, GL_HALF_FLOAT)) {
        context.source.BlitTo(context.destination);  // the picture goes on untouched
        context.destination.Bind();
        return;
    }
    projInfo_ = ProjectionInfo(context.projection, context.camera);
    Occlude(ao, context, downsample);
    Blur();
    context.destination.Bind();
    Composite(context, downsample);
}

void AmbientOcclusionPass::Occlude(const AmbientOcclusion& ao, const PostEffectContext& context, int downsample) {
    raw_.Bind();
    occlusion_.Use();
    FullScreenTriangle::BindTexture(kDepthUnit, context.source.depthTexture());
    occlusion_.Set("uDepth", kDepthUnit);
    occlusion_.Set("uProjInfo", projInfo_);
    occlusion_.Set("uDepthSize", Vector2(static_cast<float>(context.source.width()), static_cast<float>(context.source.height())));
    occlusion_.Set("uDownsample", downsample);
    occlusion_.Set("uRadius", std::max(0.05f, ao.radius));
    occlusion_.Set("uIntensity", std::clamp(ao.intensity, 0.0f, 1.0f));
    occlusion_.Set("uProjScale", context.projection[1][1] * 0.5f);
    occlusion_.Set("uFadeDistance", std::max(1.0f, ao.fadeDistance));
    triangle_.Draw(false);
}

void AmbientOcclusionPass::Blur() {
    blurred_.Bind();
    blur_.Use();
    FullScreenTriangle::BindTexture(kOcclusionUnit, raw_.texture());
    blur_.Set("uOcclusion", kOcclusionUnit);
    triangle_.Draw(false);
}

void AmbientOcclusionPass::Composite(const PostEffectContext& context, int downsample) {
    composite_.Use();
    FullScreenTriangle::BindTexture(kDepthUnit, context.source.depthTexture());
    FullScreenTriangle::BindTexture(kColorUnit, context.source.colorTexture());
    FullScreenTriangle::BindTexture(kOcclusionUnit, blurred_.texture());
    composite_.Set("uDepth", kDepthUnit);
    composite_.Set("uColor", kColorUnit);
    composite_.Set("uOcclusion", kOcclusionUnit);
    composite_.Set("uProjInfo", projInfo_);
    composite_.Set("uDownsample", downsample);
    triangle_.Draw(true);
}

}  // namespace hf
