#pragma once
// A tiny software rasteriser for ImGui draw data, so UI tests can look at the pixels a frame
// would show without a GPU: solid triangles with vertex colours, the font atlas sampled
// nearest, other textures taken as white, clip rectangles honoured, alpha blended.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"

struct ImDrawData;

namespace hf::testing {

class DrawDataRaster {
public:
    DrawDataRaster(const ImDrawData& data, int width, int height, const Color& background = Color::black);

    // The pixel at (x, y) with y up from the bottom row, channels in [0, 1].
    Color At(int x, int y) const;
    // Pixels within the rectangle (y up) whose colour is within `tolerance` of `c` per channel.
    int CountNear(int x0, int y0, int x1, int y1, const Color& c, float tolerance) const;
    bool WritePng(const std::string& path) const;

private:
    void Triangle(const struct Vertex& a, const struct Vertex& b, const struct Vertex& c, const float clip[4],
                  bool atlas);

    int width_;
    int height_;
    std::vector<float> rgba_;
    const unsigned char* atlas_ = nullptr;
    int atlasWidth_ = 0;
    int atlasHeight_ = 0;
};

}  // namespace hf::testing
