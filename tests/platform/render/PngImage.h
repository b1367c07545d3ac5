#pragma once
// Reads a PNG back for the tests that check pictures.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hf::testing {

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    static std::optional<PngImage> Load(const std::string& path);
    // Channels 0..1 of the pixel at (x, y), y counted from the bottom row (as screen points are).
    std::array<float, 3> At(int x, int yUp) const;
};

}  // namespace hf::testing
