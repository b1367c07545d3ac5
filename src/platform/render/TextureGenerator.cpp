/*
 * Paints each procedural texture pixel by pixel from hashed value noise and a few line shapes.
 * Generate picks a painter by kind; the painter fills a Blank image, works out a grey (and for the
 * spots an alpha) at each pixel and stores it through Put. All irregularity comes from Hash with
 * fixed seeds, mostly through TileableNoise, so nothing is kept between calls and the order of
 * calls does not matter.
 */
#include "platform/render/TextureGenerator.h"

#include <algorithm>
#include <cmath>

namespace hf {
namespace {

// Side in pixels of the images that do not set their own; the clouds and the spots do.
constexpr int kSize = 128;

// Unsigned arithmetic wraps by definition, so large products and negative coordinates still give
// the same bits everywhere. The last shift folds high bits into the low ones, which are the bits
// callers mask out.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Cubic ease with zero slope at 0 and at 1, so neighbouring noise cells meet without a crease;
// 0.25 gives 0.156. It does not clamp, so t must already lie in [0, 1].
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

TextureImage Blank(int size) {
    TextureImage img;
    img.width = size;
    img.height = size;
    img.rgba.assign(static_cast<size_t>(size * size * 4), 255);
    return img;
}

// There is no bounds check: x and y must lie inside the image.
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
        // Scaling by the period makes u from 0 to 1 cross the grid exactly once, so the octave
        // wraps at the image edge. A seed of its own keeps an octave from repeating the one
        // before.
        sum += amplitude * TextureGenerator::TileableNoise(u * static_cast<float>(period), v * static_cast<float>(period),
                                                           period, seed + static_cast<uint32_t>(o));
        total += amplitude;
        amplitude *= 0.5f;
        // Doubling a whole number keeps it whole, so finer octaves wrap as well.
        period *= 2;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing by that keeps the result in range
    // whatever the octave count, which must be at least 1.
    return sum / total;
}

TextureImage Checker() {
    TextureImage img = Blank(kSize);
    const int cell = kSize / 2;
    for (int y = 0; y < kSize; ++y) {
        // Cells are 64 pixels, so the image holds two by two squares: pixel (70, 10) is in cell
        // (1, 0), an odd sum, and comes out black.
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

// A grey image whose every pixel is `grey(u, v)`, u and v in [0, 1).
template <class F>
TextureImage Greys(F grey) {
    TextureImage img = Blank(kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The sums the painters return can leave [0, 1], such as a rivet on bright metal; Put
            // clips them.
            Put(img, x, y, grey(static_cast<float>(x) / kSize, static_cast<float>(y) / kSize), 1.0f);
        }
    }
    return img;
}

// 1 on a line of `width` (in texture units) every `period`, fading to 0 either side.
float Seam(float t, float period, float width) {
    // Distance to the nearest multiple of the period. With t = 0.496, period 0.5 and width 0.008
    // the distance is 0.004, so the result is 0.5. When the period divides 1, a line also lies on
    // the image edge and continues in the next tile.
    const float d = std::fabs(t / period - std::round(t / period)) * period;
    return std::clamp(1.0f - d / width, 0.0f, 1.0f);
}

TextureImage Concrete() {
    return Greys([](float u, float v) {
        const float mottle = Fractal(u, v, 4, 4, 41u);
        // Only noise peaks above 0.86 count, which leaves scattered dark specks instead of an even
        // grain.
        const float pores = TextureGenerator::TileableNoise(u * 64.0f, v * 64.0f, 64, 43u) > 0.86f ? 0.25f : 0.0f;
        // The larger of the two, not their sum, so a crossing is no darker than a single seam.
        const float seams = std::max(Seam(u, 0.5f, 0.008f), Seam(v, 1.0f, 0.008f));
        return 0.62f + 0.38f * mottle - pores - 0.45f * seams;
    });
}

TextureImage Metal() {
    return Greys([](float u, float v) {
        // Few cells along u and many along v draw streaks along u. 96 is a multiple of the period
        // 4, so the v edge wraps too.
        const float brushed = TextureGenerator::TileableNoise(u * 4.0f, v * 96.0f, 4, 51u);
        const float wear = Fractal(u, v, 4, 3, 53u);
        const float seam = Seam(u, 1.0f, 0.01f);
        // Offsets to the nearest point of a quarter-spaced grid. One pixel is 1/128, so a direct
        // neighbour (0.000061 squared) passes the test below and a diagonal one (0.000122) does
        // not: a rivet is a plus of five pixels.
        const float du = u - std::round(u * 4.0f) / 4.0f;
        const float dv = v - std::round(v * 4.0f) / 4.0f;
        const float rivet = (du * du + dv * dv) < 0.00012f ? 0.35f : 0.0f;
        return 0.6f + 0.22f * brushed + 0.18f * wear - 0.5f * seam + rivet;
    });
}

TextureImage Wood() {
    return Greys([](float u, float v) {
        // Four planks across v; the grain runs along u and each plank has its own shade.
        const float plank = std::floor(v * 4.0f);
        // The second coordinate is fixed, so the shade depends on the plank alone.
        const float shade = static_cast<float>(Hash(static_cast<int>(plank), 7, 61u) & 0xffu) / 255.0f;
        const float grain = TextureGenerator::TileableNoise(u * 6.0f, v * 48.0f, 6, 63u);
        // The grain shifts the phase of the sine, which makes the lines waver instead of running
        // straight.
        const float rings = 0.5f + 0.5f * std::sin((v * 48.0f + grain * 6.0f) * 1.7f);
        const float joint = Seam(v, 0.25f, 0.012f);
        return 0.55f + 0.15f * shade + 0.22f * rings * grain + 0.1f * grain - 0.6f * joint;
    });
}

TextureImage Sand() {
    return Greys([](float u, float v) {
        // One noise cell per pixel, so each grain is independent of its neighbours.
        const float grain = TextureGenerator::TileableNoise(u * 128.0f, v * 128.0f, 128, 71u);
        const float drift = Fractal(u, v, 2, 3, 73u);
        // Twelve whole waves over v, bent by a drift that itself tiles, so the ripples meet at the
        // edges.
        const float ripple = 0.5f + 0.5f * std::sin((v * 12.0f + drift * 3.0f) * 6.2831853f);
        return 0.7f + 0.12f * grain + 0.12f * ripple + 0.1f * drift;
    });
}

// Four octaves of value noise at 1, 2.1, 4.3 and 8.7 times the base frequency, the sky's cloud
// pattern. Ten base cells tile the image, so each octave's grid (10, 21, 43 and 87 cells) wraps
// whole; stored as a share of the largest sum, 0.9375.
TextureImage Clouds() {
    constexpr int size = 256;  // small enough to make at the first frame of a map
    constexpr int periods[4] = {10, 21, 43, 87};
    constexpr float weights[4] = {0.5f, 0.25f, 0.125f, 0.0625f};
    TextureImage img = Blank(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / size;
            const float v = static_cast<float>(y) / size;
            float n = 0.0f;
            for (int o = 0; o < 4; ++o) {
                const float f = static_cast<float>(periods[o]);
                n += weights[o] * TextureGenerator::TileableNoise(u * f, v * f, periods[o], 81u + static_cast<uint32_t>(o));
            }
            Put(img, x, y, n / 0.9375f, 1.0f);
        }
    }
    return img;
}

TextureImage Spot(bool smoky) {
    constexpr int size = 64;
    TextureImage img = Blank(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half pixel samples at pixel centres, which keeps the spot symmetric: the first
            // and last columns give -0.984 and 0.984.
            const float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Reaches 0 at the circle that touches the borders; in the corners r exceeds 1 and the
            // clamp holds alpha at 0.
            float alpha = Smooth(std::clamp(1.0f - r, 0.0f, 1.0f));
            float grey = 1.0f;
            if (smoky) {
                const float n = Fractal(static_cast<float>(x) / size, static_cast<float>(y) / size, 4, 3, 17u);
                // Noise below 0.65 thins the smoke: n = 0.3 leaves 0.65 of the alpha.
                alpha *= std::clamp(0.35f + n, 0.0f, 1.0f);
                grey = 0.8f + 0.2f * n;
            }
            Put(img, x, y, grey, alpha);
        }
    }
    return img;
}

}  // namespace

// Blends the hashed values of the four grid corners around the point, eased by Smooth, first along
// x and then along y.
float TextureGenerator::TileableNoise(float x, float y, int period, uint32_t seed) {
    // Guards the modulo below against a period of zero or less.
    period = std::max(1, period);
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float tx = Smooth(x - fx);
    const float ty = Smooth(y - fy);
    auto corner = [&](int cx, int cy) {
        // In C++ the remainder takes the sign of cx, so the period is added back: -1 with period 8
        // becomes 7.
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
        case ProceduralTexture::Concrete: return Concrete();
        case ProceduralTexture::Metal: return Metal();
        case ProceduralTexture::Wood: return Wood();
        case ProceduralTexture::Sand: return Sand();
        case ProceduralTexture::Clouds: return Clouds();
        case ProceduralTexture::None:
        case ProceduralTexture::Count: break;
    }
    // None, Count and values outside the enum end here with zero size and no pixels, so callers
    // must check before reading any.
    return {};
}

}  // namespace hf
