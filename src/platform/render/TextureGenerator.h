#pragma once
// Makes the pixels of the procedural textures. Deterministic: the same kind always gives the
// same image, so pictures of a scene are reproducible. RGBA, 8 bits a channel, rows from the
// bottom (texture coordinate v = 0) up; sizes are powers of two so they tile and mipmap.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/ProceduralTexture.h"

namespace hf {

struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    const uint8_t* Pixel(int x, int y) const { return &rgba[static_cast<size_t>((y * width + x) * 4)]; }
};

class TextureGenerator {
public:
    // An empty image for ProceduralTexture::None (and out-of-range kinds).
    static TextureImage Generate(ProceduralTexture kind);
    // Smooth value noise in [0, 1] on a grid repeating every `period` cells (tileable).
    static float TileableNoise(float x, float y, int period, uint32_t seed);
};

}  // namespace hf
