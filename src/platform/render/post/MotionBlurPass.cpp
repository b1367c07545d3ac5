#include "platform/render/post/MotionBlurPass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/MotionBlur.h"
#include "platform/render/gl/GlRenderTarget.h"
#include "platform/render/post/PostShaders.h"

namespace hf {
namespace {

constexpr int kColorUnit = 0;
constexpr int kDepthUnit = 1;
// Farther than this (in NDC, where the screen is 2 wide) between frames is a cut, not motion.
constexpr float kCutDistance = 0.5f;

bool NearIdentity(const Matrix4x4& m) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (std::abs(m[c][r] - (c == r ? 1.0f : 0.0f)) > 1e-5f) return false;
        }
    }
    return true;
}

}  // namespace

bool MotionBlurPass::Handles(const PostEffectSettings& settings) const {
    return dynamic_cast<const MotionBlur*>(&settings) != nullptr;
}

std::optional<Matrix4x4> MotionBlurPass::Reprojection(const Matrix4x4& viewProjection,
                                                      const Matrix4x4& previousViewProjection) {
    const Matrix4x4 m = previousViewProjection * glm::inverse(viewProjection);
    if (NearIdentity(m)) return std::nullopt;
    // The screen's corners and middle at a middling depth, where they were last frame.
    const Vector2 probes[] = {{0.0f, 0.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}};
    for (const Vector2& p : probes) {
        const Vector4 before = m * Vector4(p, 0.9f, 1.0f);
        if (!(before.w > 1e-4f)) return std::nullopt;
        const Vector2 moved = Vector2(before) / before.w - p;
        if (!(glm::length(moved) < kCutDistance)) return std::nullopt;
    }
    return m;
}

GlShader* MotionBlurPass::Program(int samples) {
    if (failed_) return nullptr;
    if (programSamples_ == samples) return &program_;
    if (!program_.Build("motion blur", PostShaders::kFullScreenVertex, PostShaders::MotionBlurFragment(samples))) {
        failed_ = true;
        Log::Error("Motion blur could not build its GPU program; the picture is shown without it");
        return nullptr;
    }
    programSamples_ = samples;
    return &program_;
}

void MotionBlurPass::Apply(const PostEffectSettings& settings, const PostEffectContext& context) {
    const auto& blur = static_cast<const MotionBlur&>(settings);
    const Matrix4x4 viewProjection = context.projection * context.view;
    const auto reprojection = Reprojection(viewProjection, context.previousViewProjection);
    const float shutter = std::clamp(blur.shutterAngle, 0.0f, 360.0f) / 360.0f;
    GlShader* program = reprojection && shutter > 0.0f ? Program(std::clamp(blur.sampleCount, 2, 32)) : nullptr;
    if (!program) {
        context.source.BlitTo(context.destination);  // a copy is far cheaper than a pass of no effect
        context.destination.Bind();
        return;
    }
    const Vector2 size(static_cast<float>(context.source.width()), static_cast<float>(context.source.height()));
    const float maxBlur = std::clamp(blur.maxBlur, 0.0f, 0.25f);
    program->Use();
    FullScreenTriangle::BindTexture(kColorUnit, context.source.colorTexture());
    FullScreenTriangle::BindTexture(kDepthUnit, context.source.depthTexture());
    program->Set("uColor", kColorUnit);
    program->Set("uDepth", kDepthUnit);
    program->Set("uReproject", *reprojection);
    program->Set("uTexel", Vector2(1.0f) / size);
    program->Set("uMaxBlur", Vector2(maxBlur * size.y / size.x, maxBlur));
    program->Set("uShutter", shutter);
    triangle_.Draw(true);
}

}  // namespace hf
