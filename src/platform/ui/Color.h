#pragma once
// An RGBA colour with float channels in [0, 1] (not clamped: tints may multiply past 1).
#include <cstdint>
#include <optional>
#include <string_view>

namespace hf {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // From 8-bit channels.
    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    // "#rrggbb" or "#rrggbbaa" (hex digits in either case); anything else is empty.
    static std::optional<Color> FromHex(std::string_view hex);
    // A few common names ("red", "white", ...) or a hex value; anything else is empty.
    static std::optional<Color> Parse(std::string_view nameOrHex);
    // Packed as ImGui expects: 0xAABBGGRR, channels clamped to [0, 1].
    uint32_t ToAbgr32() const;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
};

}  // namespace hf
