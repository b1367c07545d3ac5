/*
 * Loads a PNG through stb_image and looks up single pixels in it, with coordinates beyond the edge
 * held to the nearest edge pixel.
 */
#include "PngImage.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>

namespace hf::testing {

std::optional<PngImage> PngImage::Load(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The last argument forces four channels whatever the file holds, which the size and stride of
    // rgba rely on.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    PngImage img;
    img.width = w;
    img.height = h;
    img.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return img;
}

std::array<float, 3> PngImage::At(int x, int yUp) const {
    x = std::clamp(x, 0, width - 1);
    // Rows are stored top first: at height 100, yUp 0 reads row 99.
    const int row = std::clamp(height - 1 - yUp, 0, height - 1);
    const uint8_t* p = &rgba[(static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

}  // namespace hf::testing
