#pragma once
// One GPU texture per procedural texture kind, generated on first use, plus a 1 x 1 white
// texture that stands for "no texture".
#include <epoxy/gl.h>

#include <array>

#include "platform/render/ProceduralTexture.h"

namespace hf {

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    GLuint Get(ProceduralTexture kind);
    void Clear();

private:
    std::array<GLuint, static_cast<size_t>(ProceduralTexture::Count)> textures_{};
};

}  // namespace hf
