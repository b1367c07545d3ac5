#pragma once
// The one triangle that covers the target, as every post pass draws it, with the GL state a
// pass needs around it. Needs a current GL context; the vertex array is made on first use.
//
// Passes leave depth alone: they draw over the picture in place (PostEffectPass::drawsInPlace),
// so the scene's depth stays where the passes and cameras after them find it.
#include "platform/render/gl/Gl.h"

namespace hf {

class FullScreenTriangle {
public:
    enum class Blend {
        Replace,   // the shader's colour replaces the target's
        Multiply,  // the target's colour is multiplied by the shader's
        Over,      // the shader's colour laid over the target's by its alpha (target alpha kept)
    };

    FullScreenTriangle() = default;
    ~FullScreenTriangle();
    FullScreenTriangle(const FullScreenTriangle&) = delete;
    FullScreenTriangle& operator=(const FullScreenTriangle&) = delete;

    // Draws into the bound target with the bound program, depth untouched. Leaves the state
    // the scene drawer starts from: depth test on with GL_LESS and writes on, no blending,
    // texture unit 0 active, no program.
    void Draw(Blend blend = Blend::Replace);

    static void BindTexture(int unit, GLuint texture);

private:
    GLuint vao_ = 0;
};

}  // namespace hf
