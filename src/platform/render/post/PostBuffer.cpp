/*
 * Owns one texture and the framebuffer that draws into it. Ensure builds the pair or keeps the
 * present one, Bind sends drawing there, and texture() gives the result to a later read. Destroy
 * clears both names together, so a zero fbo_ means nothing is allocated.
 */
#include "platform/render/post/PostBuffer.h"

#include <string>

#include "platform/core/Log.h"

namespace hf {

PostBuffer::~PostBuffer() { Destroy(); }

bool PostBuffer::Ensure(int width, int height, GLint internalFormat, GLenum format, GLenum type, bool linear) {
    if (fbo_ && width == width_ && height == height_ && internalFormat == internalFormat_) return true;
    Destroy();
    // A size that has been halved down to 0 becomes 1, because an attachment without area cannot
    // complete a framebuffer.
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
    internalFormat_ = internalFormat;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width_, height_, 0, format, type, nullptr);
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // A build ends with both bindings at 0, so the caller has to bind its own target before
    // drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Logged before Destroy, which sets the sizes in the message back to 0.
        Log::Error("Post-effect buffer " + std::to_string(width_) + "x" + std::to_string(height_) +
                   " is not supported by this driver");
        // With fbo_ at 0 the next Ensure tries again instead of taking the refused buffer as
        // ready.
        Destroy();
        return false;
    }
    return true;
}

void PostBuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

void PostBuffer::Destroy() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    width_ = height_ = 0;
}

}  // namespace hf
