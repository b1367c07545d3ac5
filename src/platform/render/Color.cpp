/*
 * Blends colours and packs them into a 32-bit integer.
 */
#include "platform/render/Color.h"

#include <algorithm>
#include <cmath>

namespace hf {
namespace {
uint32_t Byte(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Color Color::Lerp(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                 from.a + (to.a - from.a) * t);
}

uint32_t Color::ToPackedABGR() const { return Byte(r) | (Byte(g) << 8) | (Byte(b) << 16) | (Byte(a) << 24); }

}  // namespace hf
