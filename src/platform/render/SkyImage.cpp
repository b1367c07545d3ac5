/*
 * Computes the sky's colour for a direction and bakes it into a square picture. Bake walks the
 * texels, turns each centre into a direction with DirectionOf and asks ColorOf for its colour,
 * which layers clouds and then the sun over a vertical gradient. UvOf is the way back, from a
 * direction to the place in the picture, so it and DirectionOf must change together.
 */
#include "platform/render/SkyImage.h"

#include <algorithm>
#include <cmath>

namespace hf {
namespace {

float Smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Bilinear, repeating, texel centres at (i + 0.5) / size: what the GPU's sampler returns.
float SampleRed(const TextureImage& img, float u, float v) {
    if (img.width <= 0 || img.height <= 0) return 0.0f;
    const float x = u * static_cast<float>(img.width) - 0.5f;
    const float y = v * static_cast<float>(img.height) - 0.5f;
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const auto at = [&img](int px, int py) {
        // The remainder of a negative number is negative in C++: with width 256, -1 stays -1, and
        // adding 256 wraps it to the last column, 255.
        px = ((px % img.width) + img.width) % img.width;
        py = ((py % img.height) + img.height) % img.height;
        return static_cast<float>(img.Pixel(px, py)[0]) / 255.0f;
    };
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float tx = x - fx;
    const float ty = y - fy;
    const float top = at(x0, y0 + 1) * (1.0f - tx) + at(x0 + 1, y0 + 1) * tx;
    const float bottom = at(x0, y0) * (1.0f - tx) + at(x0 + 1, y0) * tx;
    return bottom * (1.0f - ty) + top * ty;
}

// Clouds on a flat layer overhead, thinned toward the horizon (the high-quality sky shader works
// the same out per pixel).
float CloudOf(const Vector3& dir, const SkyLook& look, const TextureImage& clouds) {
    if (look.cloudCover <= 0.0f || dir.y <= 0.02f) return 0.0f;
    // Dividing by the height gives the point where the ray meets a level plane, so clouds crowd
    // together toward the horizon.
    const float scale = 0.14f / std::max(dir.y, 0.02f);
    const float n = SampleRed(clouds, dir.x * scale, dir.z * scale) * 0.9375f;
    // More cover lowers the density at which cloud begins: cover 0.5 fades in from 0.45 to 0.70,
    // cover 1 from 0 to 0.25.
    const float edge = 1.0f - look.cloudCover;
    return Smoothstep(edge * 0.9f, edge * 0.9f + 0.25f, n) * Smoothstep(0.02f, 0.25f, dir.y);
}

}  // namespace

Vector2 SkyImage::UvOf(const Vector3& direction) {
    const Vector3 d = Vec3::Normalized(direction);
    // Straight up gives s = 0.5 and lands at (0.5, 0.5); a level ray gives s = 1 and lands 0.5 /
    // 1.3 = 0.385 from the middle. The floor avoids dividing by zero straight down.
    const float s = 1.0f / std::max(1.0f + d.y, 1e-4f);
    return Vector2(0.5f + 0.5f * d.x * s / kReach, 0.5f + 0.5f * d.z * s / kReach);
}

Vector3 SkyImage::DirectionOf(const Vector2& uv) {
    // The inverse projection: a point p on the plane comes from (2p, 1 - |p|^2) / (1 + |p|^2).
    const float px = (uv.x - 0.5f) * 2.0f * kReach;
    const float pz = (uv.y - 0.5f) * 2.0f * kReach;
    const float r2 = px * px + pz * pz;
    // At r2 = 1 the height is 0, the horizon; at the middle of an edge r2 = 1.69 and the height is
    // about -0.26.
    return Vector3(2.0f * px, 1.0f - r2, 2.0f * pz) / (1.0f + r2);
}

Vector3 SkyImage::ColorOf(const Vector3& direction, const SkyLook& look, const TextureImage& clouds) {
    const Vector3 dir = Vec3::Normalized(direction);
    // The square root leaves the horizon colour quickly: at height 0.25 the sky is already halfway
    // to the zenith. Downward, the ground colour is complete at -0.5.
    Vector3 color = dir.y >= 0.0f ? glm::mix(look.horizon, look.zenith, std::sqrt(dir.y))
                                  : glm::mix(look.horizon, look.ground, std::min(1.0f, -dir.y * 2.0f));
    const float cloud = CloudOf(dir, look, clouds);
    // Even full cloud lets 15% of the sky through, and thick cloud is slightly darker than thin.
    color = glm::mix(color, Vector3(0.97f, 0.98f, 1.0f) - 0.12f * cloud * cloud, cloud * 0.85f);
    // A sharp disc and a wide glow.
    const float sun = std::max(glm::dot(dir, Vec3::Normalized(look.toSun)), 0.0f);
    const float glow = std::pow(sun, 12.0f);
    // The disc fades in between about 4 and 2.3 degrees from the sun's centre. Cloud hides the
    // disc but not the glow.
    color += look.sunColor * (Smoothstep(0.9975f, 0.9992f, sun) * 0.9f * (1.0f - cloud) + glow * 0.12f);
    // Bake relies on this range: a channel above 1 would not fit its byte.
    return glm::clamp(color, Vector3(0.0f), Vector3(1.0f));
}

TextureImage SkyImage::Bake(const SkyLook& look, int size) {
    TextureImage img;
    img.width = std::max(1, size);
    img.height = img.width;
    img.rgba.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    // Without cover the image stays empty, which is fine because CloudOf returns before sampling
    // it.
    const TextureImage clouds = look.cloudCover > 0.0f ? TextureGenerator::Generate(ProceduralTexture::Clouds) : TextureImage{};
    const float inv = 1.0f / static_cast<float>(img.width);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const Vector2 uv((static_cast<float>(x) + 0.5f) * inv, (static_cast<float>(y) + 0.5f) * inv);
            const Vector3 c = ColorOf(DirectionOf(uv), look, clouds);
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<uint8_t>(std::lround(c.x * 255.0f));
            p[1] = static_cast<uint8_t>(std::lround(c.y * 255.0f));
            p[2] = static_cast<uint8_t>(std::lround(c.z * 255.0f));
            p[3] = 255;
        }
    }
    return img;
}

}  // namespace hf
