/*
 * Smears the picture along the camera's own motion, found by comparing this frame's
 * view-projection with the last one's. Apply first decides whether there is motion worth showing,
 * then Smear renders a half-size picture from the source's colour and depth, and LayOver blends it
 * over the destination by its alpha. When any check fails, Apply returns before drawing, and the
 * picture stays as it was.
 */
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
    // Takes a point in this frame's normalised coordinates to last frame's clip space, so the
    // result still needs dividing by w.
    const Matrix4x4 m = previousViewProjection * glm::inverse(viewProjection);
    if (NearIdentity(m)) return std::nullopt;
    // The screen's corners and middle at a middling depth, where they were last frame.
    const Vector2 probes[] = {{0.0f, 0.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}};
    for (const Vector2& p : probes) {
        const Vector4 before = m * Vector4(p, 0.9f, 1.0f);
        // Written as a negated comparison so that NaN, from a matrix with no inverse, is rejected
        // along with points behind the old camera.
        if (!(before.w > 1e-4f)) return std::nullopt;
        const Vector2 moved = Vector2(before) / before.w - p;
        // One probe moving too far rejects the whole frame: 0.5 is a quarter of the screen's
        // width.
        if (!(glm::length(moved) < kCutDistance)) return std::nullopt;
    }
    return m;
}

bool MotionBlurPass::Build(int samples) {
    if (failed_) return false;
    // The sample count is compiled into the shader, so a changed count rebuilds the programs.
    if (builtSamples_ == samples) return true;
    using namespace PostShaders;
    if (!smear_.Build("motion blur", kFullScreenVertex, MotionBlurFragment(samples)) ||
        !upscale_.Build("motion blur upscale", kFullScreenVertex, kUpscaleFragment)) {
        failed_ = true;
        Log::Error("Motion blur could not build its GPU programs; the picture is shown without it");
        return false;
    }
    builtSamples_ = samples;
    return true;
}

void MotionBlurPass::Apply(const PostEffectSettings& settings, const PostEffectContext& context) {
    const auto& blur = static_cast<const MotionBlur&>(settings);
    const auto reprojection = Reprojection(context.projection * context.view, context.previousViewProjection);
    // A fraction of the frame time: 180 degrees gives 0.5, and 0 turns the effect off.
    const float shutter = std::clamp(blur.shutterAngle, 0.0f, 360.0f) / 360.0f;
    // Build stands last, so nothing is compiled while the camera is still or the shutter closed.
    if (!reprojection || shutter <= 0.0f || !Build(std::clamp(blur.sampleCount, 2, 32))) return;
    const int w = (context.source.width() + 1) / 2;
    const int h = (context.source.height() + 1) / 2;
    if (!half_.Ensure(w, h, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, true)) return;
    Smear(context, *reprojection, shutter, std::clamp(blur.maxBlur, 0.0f, 0.25f));
    // Smear leaves half_ bound, so the destination must be bound before LayOver draws.
    context.destination.Bind();
    LayOver();
}

void MotionBlurPass::Smear(const PostEffectContext& context, const Matrix4x4& reprojection, float shutter,
                           float maxBlur) {
    half_.Bind();
    smear_.Use();
    FullScreenTriangle::BindTexture(kColorUnit, context.source.colorTexture());
    FullScreenTriangle::BindTexture(kDepthUnit, context.source.depthTexture());
    const Vector2 size(static_cast<float>(context.source.width()), static_cast<float>(context.source.height()));
    smear_.Set("uColor", kColorUnit);
    smear_.Set("uDepth", kDepthUnit);
    smear_.Set("uReproject", reprojection);
    smear_.Set("uSize", size);
    // The limit is a share of the picture's height: 0.05 of 1080 rows allows 54 pixels.
    smear_.Set("uMaxBlur", maxBlur * size.y);
    smear_.Set("uShutter", shutter);
    triangle_.Draw();
}

void MotionBlurPass::LayOver() {
    upscale_.Use();
    FullScreenTriangle::BindTexture(kColorUnit, half_.texture());
    upscale_.Set("uHalf", kColorUnit);
    // One over twice the half size: a 1281-pixel picture has a 641-pixel half, giving 1/1282, so
    // rounding up does not shift the overlay.
    upscale_.Set("uScale", Vector2(0.5f / static_cast<float>(half_.width()), 0.5f / static_cast<float>(half_.height())));
    // Blending by alpha lets the sharp picture show wherever the smear's alpha is low.
    triangle_.Draw(FullScreenTriangle::Blend::Over);
}

}  // namespace hf
