#pragma once
// One GPU texture per procedural texture kind, generated on first use, plus a 1 x 1 white
// texture that stands for "no texture".
#include "platform/render/gl/Gl.h"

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
    // `trilinear` blends between mipmap levels (else the nearest level is taken: about a fifth
    // cheaper to sample on a software rasteriser, with a faint seam where levels meet);
    // `smooth` blends neighbouring texels of the surface textures (else the nearest is taken:
    // their grain is faint, so it hardly shows, and a 1280 x 720 frame draws a millisecond
    // sooner); `anisotropy` above 1 keeps floors sharp at grazing angles, where the driver
    // offers it. Particles and the sky's clouds are always smooth.
    void SetFiltering(bool trilinear, bool smooth, int anisotropy);
    // The sky's cloud layer is sampled from its full image, as the noise it replaces was
    // worked out per pixel: mipmap selection made it a sixth dearer to draw.
    static bool Mipmapped(ProceduralTexture kind) { return kind != ProceduralTexture::Clouds; }

private:
    void ApplyFiltering(ProceduralTexture kind) const;
    bool trilinear_ = true;
    bool smooth_ = true;
    int anisotropy_ = 1;
    std::array<GLuint, static_cast<size_t>(ProceduralTexture::Count)> textures_{};
};

}  // namespace hf
