/*
 * Generates, uploads and keeps the GL textures of the procedural kinds. Get fills a kind's slot on
 * first request and returns the stored name afterwards. Filtering is held as three settings that
 * apply to new textures as they are created and, through SetFiltering, to those already there.
 */
#include "platform/render/gl/GlTextureCache.h"

#include "platform/render/gl/GlDialect.h"

#include "platform/render/TextureGenerator.h"

#include <algorithm>

namespace hf {

GlTextureCache::~GlTextureCache() { Clear(); }

// A stored texture is returned without touching any binding, while creating one leaves texture 0
// bound on the active unit, so callers bind the result themselves.
GLuint GlTextureCache::Get(ProceduralTexture kind) {
    const int index = static_cast<int>(kind);
    if (index < 0 || index >= static_cast<int>(ProceduralTexture::Count)) kind = ProceduralTexture::None;
    GLuint& tex = textures_[static_cast<size_t>(kind)];
    if (tex) return tex;
    TextureImage img = TextureGenerator::Generate(kind);
    // An image of width 0 becomes one white texel, which leaves a colour multiplied by it
    // unchanged.
    if (img.width == 0) img = {1, 1, {255, 255, 255, 255}};
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    if (Mipmapped(kind)) glGenerateMipmap(GL_TEXTURE_2D);
    // Dots and smoke are clamped so that filtering at one edge does not blend in texels from the
    // opposite edge.
    const bool tiles = kind != ProceduralTexture::SoftDot && kind != ProceduralTexture::Smoke;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, tiles ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, tiles ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    ApplyFiltering(kind);
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}

// On the bound texture.
void GlTextureCache::ApplyFiltering(ProceduralTexture kind) const {
    const bool surface = kind != ProceduralTexture::SoftDot && kind != ProceduralTexture::Smoke;
    const bool smooth = smooth_ || !surface || !Mipmapped(kind);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    // Without mipmap levels a mipmap filter would make the texture incomplete and unusable for
    // sampling, so plain linear is set.
    if (!Mipmapped(kind)) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        return;
    }
    const GLint nearestLevel = smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    // Trilinear wins over `smooth` when shrinking: with trilinear on and smooth off, a surface is
    // magnified by nearest texel but still minified with full blending.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, trilinear_ ? GL_LINEAR_MIPMAP_LINEAR : nearestLevel);
    if (!GlDialect::HasExtension("GL_EXT_texture_filter_anisotropic")) return;
    GLfloat most = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    // Held between 1 and the driver's limit: a setting of 16 with a limit of 8 gives 8, and 0
    // gives 1.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::clamp(static_cast<GLfloat>(anisotropy_), 1.0f, most));
}

void GlTextureCache::SetFiltering(bool trilinear, bool smooth, int anisotropy) {
    if (trilinear == trilinear_ && smooth == smooth_ && anisotropy == anisotropy_) return;
    trilinear_ = trilinear;
    smooth_ = smooth;
    anisotropy_ = anisotropy;
    for (size_t k = 0; k < textures_.size(); ++k) {
        if (!textures_[k]) continue;
        glBindTexture(GL_TEXTURE_2D, textures_[k]);
        ApplyFiltering(static_cast<ProceduralTexture>(k));
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlTextureCache::Clear() {
    for (GLuint& t : textures_) {
        if (t) glDeleteTextures(1, &t);
        // A zeroed slot makes the next Get generate the texture again.
        t = 0;
    }
}

}  // namespace hf
