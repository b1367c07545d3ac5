#include "platform/render/gl/GlTextureCache.h"

#include "platform/render/TextureGenerator.h"

namespace hf {

GlTextureCache::~GlTextureCache() { Clear(); }

GLuint GlTextureCache::Get(ProceduralTexture kind) {
    const int index = static_cast<int>(kind);
    if (index < 0 || index >= static_cast<int>(ProceduralTexture::Count)) kind = ProceduralTexture::None;
    GLuint& tex = textures_[static_cast<size_t>(kind)];
    if (tex) return tex;
    TextureImage img = TextureGenerator::Generate(kind);
    if (img.width == 0) img = {1, 1, {255, 255, 255, 255}};
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    const bool tiles = kind != ProceduralTexture::SoftDot && kind != ProceduralTexture::Smoke;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, tiles ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, tiles ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}

GLint GlTextureCache::MinFilter() const { return trilinear_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST; }

void GlTextureCache::SetTrilinear(bool on) {
    if (on == trilinear_) return;
    trilinear_ = on;
    for (GLuint t : textures_) {
        if (!t) continue;
        glBindTexture(GL_TEXTURE_2D, t);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlTextureCache::Clear() {
    for (GLuint& t : textures_) {
        if (t) glDeleteTextures(1, &t);
        t = 0;
    }
}

}  // namespace hf
