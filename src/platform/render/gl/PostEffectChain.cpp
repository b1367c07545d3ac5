/*
 * Looks up a pass for each active effect and feeds the picture from one pass to the next. A
 * reference to the current target moves along the chain, and whichever target it ends on is
 * returned. The first pass that accepts the settings wins, so the order of adding passes matters.
 */
#include "platform/render/gl/PostEffectChain.h"

#include "platform/core/Log.h"
#include "platform/render/PostEffectSettings.h"

namespace hf {

PostEffectPass* PostEffectChain::Find(const PostEffectSettings& settings) const {
    for (const auto& p : passes_) {
        if (p->Handles(settings)) return p.get();
    }
    return nullptr;
}

bool PostEffectChain::AnyHandled(const std::vector<const PostEffectSettings*>& effects) const {
    for (const PostEffectSettings* e : effects) {
        if (Find(*e)) return true;
    }
    return false;
}

GlRenderTarget& PostEffectChain::Run(const std::vector<const PostEffectSettings*>& effects, GlRenderTarget& input,
                                     const Camera& camera, const Matrix4x4& projection, const Matrix4x4& view,
                                     const Matrix4x4& previousViewProjection, float dt) {
    GlRenderTarget* current = &input;
    for (const PostEffectSettings* e : effects) {
        PostEffectPass* pass = Find(*e);
        if (!pass) {
            if (!warnedUnhandled_) Log::Warning("A post effect is active but this renderer has no pass for it");
            warnedUnhandled_ = true;
            continue;
        }
        if (pass->drawsInPlace()) {
            current->Bind();
            pass->Apply(*e, PostEffectContext{*current, *current, camera, projection, view, previousViewProjection, dt});
            continue;
        }
        // The output is not the target being read: input goes to ping_, ping_ to pong_, pong_ to
        // ping_.
        GlRenderTarget& out = current == &ping_ ? pong_ : ping_;
        // If the target cannot be made, the chain stops and the last finished picture is returned.
        if (!out.Matches(input.width(), input.height(), 1) && !out.Create(input.width(), input.height(), 1)) break;
        out.Bind();
        pass->Apply(*e, PostEffectContext{*current, out, camera, projection, view, previousViewProjection, dt});
        current = &out;
    }
    return *current;
}

}  // namespace hf
