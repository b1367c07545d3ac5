#pragma once
// How a surface looks: base colour (with alpha), emissive colour, an optional procedural
// texture that modulates the base colour, and a little gloss. Shared between renderers through
// shared_ptr, so swapping `MeshRenderer::material` swaps the look of one renderer while editing
// a Material changes every renderer that uses it. No GPU state lives here.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Color.h"
#include "platform/render/ProceduralTexture.h"

namespace hf {

class Material {
public:
    Material() = default;
    explicit Material(const Color& baseColor, ProceduralTexture tex = ProceduralTexture::None)
        : color(baseColor), texture(tex) {}

    static std::shared_ptr<Material> Create(const Color& baseColor, ProceduralTexture tex = ProceduralTexture::None) {
        return std::make_shared<Material>(baseColor, tex);
    }

    std::string name;
    Color color = Color::white;      // alpha below 1 draws the surface see-through, sorted back to front
    Color emissive = Color::black;   // added after lighting; glows in the dark
    ProceduralTexture texture = ProceduralTexture::None;
    Vector2 textureScale{1.0f, 1.0f};  // repeats of the texture across the mesh's 0..1 coordinates
    float textureContrast = 0.35f;     // 0: the texture is invisible, 1: its darkest parts are black
    float smoothness = 0.2f;           // 0 matte .. 1 a tight, bright highlight
    bool unlit = false;                // shown at its colour, untouched by lights and shadows
    bool doubleSided = false;          // both faces drawn (leaves, flat cut-outs)

    bool transparent() const { return color.a < 0.999f; }
};

}  // namespace hf
