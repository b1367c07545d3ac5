/*
 * Turns text into colours, blends them and packs them into 32 bits. Parse sends text starting with
 * '#' to FromHex and looks up anything else in a small name table. Text that fits neither form
 * gives nullopt, not a default colour.
 */
#include "platform/core/Color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cctype>
#include <string>

namespace hf {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads s[0] and s[1] unchecked, so the caller must pass at least two characters.
std::optional<int> HexByte(std::string_view s) {
    const int hi = HexDigit(s[0]);
    const int lo = HexDigit(s[1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    return hi * 16 + lo;
}

uint32_t Channel(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    std::array<int, 4> bytes{0, 0, 0, 255};
    // Seven characters give three passes and leave alpha at 255; nine give a fourth pass that
    // reads alpha from positions 7 and 8.
    for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        const auto b = HexByte(hex.substr(1 + i * 2, 2));
        if (!b) return std::nullopt;
        bytes[i] = *b;
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<Color> Color::Parse(std::string_view nameOrHex) {
    if (!nameOrHex.empty() && nameOrHex[0] == '#') return FromHex(nameOrHex);
    std::string name(nameOrHex);
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"white", white}, {"black", black},   {"red", red},       {"green", green},
        {"blue", blue},   {"yellow", yellow}, {"grey", grey},     {"gray", grey},
        {"orange", FromBytes(255, 165, 0)},       {"cyan", {0, 1, 1, 1}}, {"magenta", {1, 0, 1, 1}},
    };
    for (const Named& n : kNames) {
        if (name == n.name) return n.color;
    }
    return std::nullopt;
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// Red lands in the lowest byte, so opaque red packs to 0xFF0000FF.
uint32_t Color::ToAbgr32() const { return (Channel(a) << 24) | (Channel(b) << 16) | (Channel(g) << 8) | Channel(r); }

}  // namespace hf
