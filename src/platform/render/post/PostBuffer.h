#pragma once
// A colour-only off-screen buffer for the intermediate pictures of a post effect (occlusion
// terms, blurred terms), in whatever format the pass needs. Needs a current GL context.
#include "platform/render/gl/Gl.h"

namespace hf {

class PostBuffer {
public:
    PostBuffer() = default;
    ~PostBuffer();
    PostBuffer(const PostBuffer&) = delete;
    PostBuffer& operator=(const PostBuffer&) = delete;

    // Makes the buffer `width` x `height` of `internalFormat` (e.g. GL_R8) unless it is
    // already; false (and a log line) when the driver refuses it. `linear` filters reads
    // between texels (a blur or an upscale can take four texels in one read).
    bool Ensure(int width, int height, GLint internalFormat, GLenum format, GLenum type, bool linear);
    void Bind() const;
    GLuint texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Destroy();
    GLuint fbo_ = 0;
    GLuint texture_ = 0;
    GLint internalFormat_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace hf
