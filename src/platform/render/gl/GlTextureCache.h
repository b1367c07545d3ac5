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
    // Blends between mipmap levels (else takes the nearest level: about a fifth cheaper to
    // sample on a software rasteriser, with a faint seam where levels meet).
    void SetTrilinear(bool on);

private:
    GLint MinFilter() const;
    bool trilinear_ = true;
    std::array<GLuint, static_cast<size_t>(ProceduralTexture::Count)> textures_{};
};

}  // namespace hf
