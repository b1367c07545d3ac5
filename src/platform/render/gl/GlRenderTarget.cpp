/*
 * Builds a framebuffer with colour and depth in one of two forms, chosen by the sample count:
 * textures for one sample, multisampled renderbuffers for more. Create frees the old objects,
 * makes new ones and keeps them only if the driver reports the framebuffer complete. A pass draws
 * after Bind; the blits then copy the result to another target or to the window. Create and both
 * blits leave the window's framebuffer bound, so a pass that continues off screen must call Bind
 * again.
 */
#include "platform/render/gl/GlRenderTarget.h"

#include <string>

#include "platform/core/Log.h"

namespace hf {
namespace {

// Leaves the new texture bound, which Create relies on to change the depth texture's filter
// straight afterwards.
GLuint Texture(GLint internalFormat, GLenum format, GLenum type, int w, int h) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, w, h, 0, format, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

GLuint Renderbuffer(GLenum format, int w, int h, int samples) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
    return rb;
}

}  // namespace

GlRenderTarget::~GlRenderTarget() { Destroy(); }

bool GlRenderTarget::Create(int width, int height, int samples) {
    Destroy();
    // Sizes and sample counts below 1 are raised to 1: a request for 0 x 720 with 0 samples gives
    // a 1 x 720 single-sampled target.
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
    samples_ = samples < 1 ? 1 : samples;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (samples_ > 1) {
        colorBuffer_ = Renderbuffer(GL_RGBA8, width_, height_, samples_);
        depthBuffer_ = Renderbuffer(GL_DEPTH_COMPONENT24, width_, height_, samples_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    } else {
        colorTexture_ = Texture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width_, height_);
        depthTexture_ = Texture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, width_, height_);
        // Depth is read unfiltered: a blend of a near and a far depth would describe a surface
        // that is not there.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
    }
    // Must be asked while the framebuffer is still bound, before the bindings are reset below.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Render target " + std::to_string(width_) + "x" + std::to_string(height_) + " with " +
                   std::to_string(samples_) + " samples is not supported");
        // Leaves fbo_ at 0, so Matches is false after a failed attempt.
        Destroy();
        return false;
    }
    return true;
}

void GlRenderTarget::Destroy() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colorTexture_) glDeleteTextures(1, &colorTexture_);
    if (depthTexture_) glDeleteTextures(1, &depthTexture_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    // With the names at 0, a second Destroy deletes nothing, and Create can call it on a fresh
    // object.
    fbo_ = colorTexture_ = depthTexture_ = colorBuffer_ = depthBuffer_ = 0;
}

void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The viewport is not part of the framebuffer, so it is set here to cover the whole target.
    glViewport(0, 0, width_, height_);
}

void GlRenderTarget::BlitTo(const GlRenderTarget& target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.fbo_);
    // OpenGL allows only nearest filtering when depth is copied, and resolving samples needs equal
    // rectangles on both sides.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, target.width_, target.height_,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderTarget::BlitToScreen(int width, int height, bool smooth) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Linear filtering is chosen only when the size changes: 1280 x 720 to 1920 x 1080 with
    // `smooth` blends, while an equal size is copied pixel for pixel.
    const GLenum filter = smooth && (width != width_ || height != height_) ? GL_LINEAR : GL_NEAREST;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace hf
