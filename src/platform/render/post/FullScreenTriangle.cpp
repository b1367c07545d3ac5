/*
 * Draws three vertices without a vertex buffer, so the bound program must derive positions from
 * the vertex index, and then restores the scene's GL state.
 */
#include "platform/render/post/FullScreenTriangle.h"

namespace hf {

FullScreenTriangle::~FullScreenTriangle() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void FullScreenTriangle::Draw(Blend blend) {
    // A core profile refuses to draw without a vertex array, even an empty one.
    if (!vao_) glGenVertexArrays(1, &vao_);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    switch (blend) {
        case Blend::Replace: glDisable(GL_BLEND); break;
        case Blend::Multiply:
            glEnable(GL_BLEND);
            // Target times shader colour: 0.8 under 0.5 becomes 0.4.
            glBlendFunc(GL_ZERO, GL_SRC_COLOR);
            break;
        case Blend::Over:
            glEnable(GL_BLEND);
            // The separate alpha factors (zero, one) keep the target's alpha.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            break;
    }
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
}

void FullScreenTriangle::BindTexture(int unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace hf
