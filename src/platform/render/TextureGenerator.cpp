#include "platform/render/TextureGenerator.h"

#include <algorithm>
#include <cmath>

namespace hf {
namespace {

constexpr int kSize = 128;

uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

TextureImage Blank(int size) {
    TextureImage img;
    img.width = size;
    img.height = size;
    img.rgba.assign(static_cast<size_t>(size * size * 4), 255);
    return img;
}

void Put(TextureImage& img, int x, int y, float grey, float alpha) {
    uint8_t* p = &img.rgba[static_cast<size_t>((y * img.width + x) * 4)];
    p[0] = p[1] = p[2] = Byte(grey);
    p[3] = Byte(alpha);
}

// Octaves of tileable noise, normalised to about [0, 1].
float Fractal(float u, float v, int basePeriod, int octaves, uint32_t seed) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * TextureGenerator::TileableNoise(u * static_cast<float>(period), v * static_cast<float>(period),
                                                           period, seed + static_cast<uint32_t>(o));
        total += amplitude;
        amplitude *= 0.5f;
        period *= 2;
    }
    return sum / total;
}

TextureImage Checker() {
    TextureImage img = Blank(kSize);
    const int cell = kSize / 2;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) Put(img, x, y, ((x / cell + y / cell) % 2 == 0) ? 1.0f : 0.0f, 1.0f);
    }
    return img;
}

TextureImage Grass() {
    TextureImage img = Blank(kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = static_cast<float>(x) / kSize;
            const float v = static_cast<float>(y) / kSize;
            const float blotches = Fractal(u, v, 4, 3, 11u);
            // Streaks: noise stretched along v reads as blades.
            const float blades = TextureGenerator::TileableNoise(u * 64.0f, v * 8.0f, 64, 29u);
            Put(img, x, y, 0.55f * blotches + 0.45f * blades, 1.0f);
        }
    }
    return img;
}

TextureImage Noise() {
    TextureImage img = Blank(kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = static_cast<float>(x) / kSize;
            const float v = static_cast<float>(y) / kSize;
            Put(img, x, y, Fractal(u, v, 8, 4, 5u), 1.0f);
        }
    }
    return img;
}

TextureImage Spot(bool smoky) {
    constexpr int size = 64;
    TextureImage img = Blank(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            float alpha = Smooth(std::clamp(1.0f - r, 0.0f, 1.0f));
            float grey = 1.0f;
            if (smoky) {
                const float n = Fractal(static_cast<float>(x) / size, static_cast<float>(y) / size, 4, 3, 17u);
                alpha *= std::clamp(0.35f + n, 0.0f, 1.0f);
                grey = 0.8f + 0.2f * n;
            }
            Put(img, x, y, grey, alpha);
        }
    }
    return img;
}

}  // namespace

float TextureGenerator::TileableNoise(float x, float y, int period, uint32_t seed) {
    period = std::max(1, period);
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float tx = Smooth(x - fx);
    const float ty = Smooth(y - fy);
    auto corner = [&](int cx, int cy) {
        const int wx = ((cx % period) + period) % period;
        const int wy = ((cy % period) + period) % period;
        return static_cast<float>(Hash(wx, wy, seed) & 0xffffu) / 65535.0f;
    };
    const float a = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * tx;
    const float b = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}

TextureImage TextureGenerator::Generate(ProceduralTexture kind) {
    switch (kind) {
        case ProceduralTexture::Checker: return Checker();
        case ProceduralTexture::Grass: return Grass();
        case ProceduralTexture::Noise: return Noise();
        case ProceduralTexture::SoftDot: return Spot(false);
        case ProceduralTexture::Smoke: return Spot(true);
        case ProceduralTexture::None:
        case ProceduralTexture::Count: break;
    }
    return {};
}

}  // namespace hf
