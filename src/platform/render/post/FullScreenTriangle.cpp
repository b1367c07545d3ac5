#include "platform/render/post/FullScreenTriangle.h"

namespace hf {

FullScreenTriangle::~FullScreenTriangle() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void FullScreenTriangle::Draw(bool writesDepth) {
    if (!vao_) glGenVertexArrays(1, &vao_);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (writesDepth) {
        // Depth is only written while the test is on; GL_ALWAYS lets every fragment through.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        glDepthMask(GL_TRUE);
    } else {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    }
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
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
