#pragma once
// A post effect on the GPU: reads the camera's picture (colour and depth) and writes the
// processed picture. Motion blur, ambient occlusion and the like each add a pass to the
// renderer's PostEffectChain for their PostEffectSettings type.
#include "platform/core/Math.h"

namespace hf {

class Camera;
class GlRenderTarget;
class PostEffectSettings;

struct PostEffectContext {
    const GlRenderTarget& source;  // single-sampled: colorTexture() and depthTexture()
    GlRenderTarget& destination;   // same size; bound before Apply is called
    const Camera& camera;
    Matrix4x4 projection{1.0f};
    Matrix4x4 view{1.0f};
    Matrix4x4 previousViewProjection{1.0f};  // last frame's, for motion vectors
    float deltaTime = 0.0f;
};

class PostEffectPass {
public:
    virtual ~PostEffectPass() = default;
    // True for the settings type this pass renders.
    virtual bool Handles(const PostEffectSettings& settings) const = 0;
    // Draws the effect into the bound destination (a full-screen triangle: glDrawArrays of 3
    // vertices with no buffers bound, as the sky does).
    virtual void Apply(const PostEffectSettings& settings, const PostEffectContext& context) = 0;
    // True for a pass that draws over its source (then also the destination, bound) instead of
    // into a second target: it saves copying the picture and its depth, which on a software
    // rasteriser costs about as much as a pass. Such a pass must not sample the source's colour
    // while it draws.
    virtual bool drawsInPlace() const { return false; }
};

}  // namespace hf
