#pragma once
// Runs the post effects of the main camera, in profile order, ping-ponging between two
// targets (a pass that draws in place stays on the one it was given). Effects without a pass
// are skipped (logged once).
#include <memory>
#include <vector>

#include "platform/render/gl/GlRenderTarget.h"
#include "platform/render/gl/PostEffectPass.h"

namespace hf {

class PostEffectChain {
public:
    void Add(std::unique_ptr<PostEffectPass> pass) { passes_.push_back(std::move(pass)); }
    bool empty() const { return passes_.empty(); }

    // True when at least one of `effects` has a pass (so resolving for them is worth it).
    bool AnyHandled(const std::vector<const PostEffectSettings*>& effects) const;
    // Applies the effects to `input` (single-sampled). Returns the target that holds the result:
    // `input` itself when no pass ran.
    GlRenderTarget& Run(const std::vector<const PostEffectSettings*>& effects, GlRenderTarget& input,
                        const Camera& camera, const Matrix4x4& projection, const Matrix4x4& view,
                        const Matrix4x4& previousViewProjection, float dt);

private:
    PostEffectPass* Find(const PostEffectSettings& settings) const;
    std::vector<std::unique_ptr<PostEffectPass>> passes_;
    GlRenderTarget ping_;
    GlRenderTarget pong_;
    bool warnedUnhandled_ = false;
};

}  // namespace hf
