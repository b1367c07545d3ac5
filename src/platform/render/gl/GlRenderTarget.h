#pragma once
// An off-screen framebuffer with colour and depth. Single-sampled targets hold textures that
// later passes can read; multisampled ones hold renderbuffers and are resolved by BlitTo.
#include "platform/render/gl/Gl.h"

namespace hf {

class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // (Re)creates the target; false (and a log line) when the driver refuses it.
    bool Create(int width, int height, int samples);
    void Destroy();
    bool Matches(int width, int height, int samples) const {
        return fbo_ && width_ == width && height_ == height && samples_ == samples;
    }

    void Bind() const;
    // Copies colour and depth into `target` of the same size (resolving multisampling).
    void BlitTo(const GlRenderTarget& target) const;
    // Copies colour to the window's framebuffer, scaled to `width` x `height`, blending
    // neighbouring pixels when `smooth` (else each pixel is repeated, which costs a software
    // rasteriser a third less).
    void BlitToScreen(int width, int height, bool smooth) const;

    GLuint colorTexture() const { return colorTexture_; }
    GLuint depthTexture() const { return depthTexture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
    GLuint fbo_ = 0;
    GLuint colorTexture_ = 0;
    GLuint depthTexture_ = 0;
    GLuint colorBuffer_ = 0;
    GLuint depthBuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 1;
};

}  // namespace hf
