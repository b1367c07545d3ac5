/*
 * Renders one frame of ImGui draw data into a float RGBA buffer. The constructor fills it with the
 * background, then passes the triangles of the command lists in order to Triangle, which clips
 * them, interpolates colour and texture position, and blends the result over what is there, so
 * later triangles end up on top. An ImGui context must be current at that time, because the font
 * atlas comes from its IO. Rows are stored top down as ImGui has them, while At and CountNear
 * count y from the bottom.
 */
#include "DrawDataRaster.h"

#include <imgui.h>

// Private to this file, so it cannot clash with another copy of the writer in the program.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>

namespace hf::testing {

// Stays outside the unnamed namespace because the header's declaration of Triangle names this type
// in hf::testing.
struct Vertex {
    float x, y, u, v;
    Color c;
};

namespace {
Vertex Convert(const ImDrawVert& v) {
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
    return {v.pos.x, v.pos.y, v.uv.x, v.uv.y, Color(c.x, c.y, c.z, c.w)};
}
}  // namespace

DrawDataRaster::DrawDataRaster(const ImDrawData& data, int width, int height, const Color& background)
    : width_(width), height_(height), rgba_(static_cast<size_t>(width * height) * 4) {
    for (size_t i = 0; i < rgba_.size(); i += 4) {
        rgba_[i] = background.r;
        rgba_[i + 1] = background.g;
        rgba_[i + 2] = background.b;
        rgba_[i + 3] = background.a;
    }
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &atlasWidth_, &atlasHeight_);
    // Borrowed from ImGui's font atlas, which owns the pixels; it is read just while the
    // constructor draws.
    atlas_ = pixels;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // A callback command carries no triangles of its own to draw.
            if (cmd.UserCallback) continue;
            const float clip[4] = {cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w};
            const bool atlas = cmd.TextureId == io.Fonts->TexID;
            for (unsigned int e = 0; e + 2 < cmd.ElemCount; e += 3) {
                const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset + e;
                // Indices count from the command's VtxOffset, which lets a list with 16-bit
                // indices hold more than 65536 vertices.
                const ImDrawVert* vtx = list->VtxBuffer.Data + cmd.VtxOffset;
                Triangle(Convert(vtx[idx[0]]), Convert(vtx[idx[1]]), Convert(vtx[idx[2]]), clip, atlas);
            }
        }
    }
}

void DrawDataRaster::Triangle(const Vertex& a, const Vertex& bIn, const Vertex& cIn, const float clip[4], bool atlas) {
    // Edge functions in exact fixed point (1/256 pixel), so two triangles sharing an edge
    // agree on every pixel centre: each belongs to exactly one of them.
    const auto fx = [](float v) { return static_cast<int64_t>(std::llround(v * 256.0f)); };
    // Twice the signed area of the triangle a, b, p in units of 1/65536 square pixel. For (0,0),
    // (4,0), (0,4) in pixels it gives 1024 * 1024 = 1048576, which is 16 square pixels.
    const auto edge = [](int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t px, int64_t py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    // ImGui does not promise one winding, so b and c are swapped when the area is negative. From
    // here on the inside is positive for all three edges, which the ownership rule relies on.
    const bool flip = edge(fx(a.x), fx(a.y), fx(bIn.x), fx(bIn.y), fx(cIn.x), fx(cIn.y)) < 0;
    const Vertex& b = flip ? cIn : bIn;
    const Vertex& c = flip ? bIn : cIn;
    const int64_t ax = fx(a.x), ay = fx(a.y), bx = fx(b.x), by = fx(b.y), cx = fx(c.x), cy = fx(c.y);
    const int64_t area = edge(ax, ay, bx, by, cx, cy);
    // Zero is left for triangles with no area; they cover nothing, and the weights below divide by
    // `area`.
    if (area <= 0) return;
    // Settles a pixel centre that lies exactly on an edge: it belongs to the triangle whose edge
    // runs down the screen, or to the right when level. Two neighbours walk a shared edge in
    // opposite directions, so (0,0) to (4,4) owns the point and (4,4) to (0,0) does not. Without
    // this a translucent quad would show its diagonal, blended twice or left open.
    const auto owns = [](int64_t w, int64_t fromX, int64_t fromY, int64_t toX, int64_t toY) {
        const int64_t dy = toY - fromY;
        return w > 0 || (w == 0 && (dy > 0 || (dy == 0 && toX - fromX > 0)));
    };
    // Limits the loops to the overlap of triangle, image and clip rectangle. The upper bounds are
    // inclusive: a clip edge at 10 gives 10 - 1 = 9, the last pixel whose centre (9.5) is inside.
    // With no overlap the range is empty and the loops do not run.
    const int x0 = std::max({0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))), static_cast<int>(std::floor(clip[0]))});
    const int y0 = std::max({0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))), static_cast<int>(std::floor(clip[1]))});
    const int x1 = std::min({width_ - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))), static_cast<int>(std::ceil(clip[2])) - 1});
    const int y1 = std::min({height_ - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))), static_cast<int>(std::ceil(clip[3])) - 1});
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float pxf = static_cast<float>(x) + 0.5f;
            const float pyf = static_cast<float>(y) + 0.5f;
            // Still needed for fractional clip edges: at 10.3 the box lets pixel 10 through, but
            // its centre 10.5 is outside.
            if (pxf < clip[0] || pxf > clip[2] || pyf < clip[1] || pyf > clip[3]) continue;
            const int64_t px = fx(pxf);
            const int64_t py = fx(pyf);
            const int64_t e0 = edge(bx, by, cx, cy, px, py);
            const int64_t e1 = edge(cx, cy, ax, ay, px, py);
            const int64_t e2 = edge(ax, ay, bx, by, px, py);
            if (!owns(e0, bx, by, cx, cy) || !owns(e1, cx, cy, ax, ay) || !owns(e2, ax, ay, bx, by)) continue;
            // Each vertex is weighted by the edge opposite to it, so `a` goes with b-c. The three
            // edge values add up to `area`, hence the weights add up to 1.
            const float w0 = static_cast<float>(e0) / static_cast<float>(area);
            const float w1 = static_cast<float>(e1) / static_cast<float>(area);
            const float w2 = static_cast<float>(e2) / static_cast<float>(area);
            Color col(a.c.r * w0 + b.c.r * w1 + c.c.r * w2, a.c.g * w0 + b.c.g * w1 + c.c.g * w2,
                      a.c.b * w0 + b.c.b * w1 + c.c.b * w2, a.c.a * w0 + b.c.a * w1 + c.c.a * w2);
            if (atlas && atlas_) {
                const float u = a.u * w0 + b.u * w1 + c.u * w2;
                const float v = a.v * w0 + b.v * w1 + c.v * w2;
                // Truncation picks the texel that contains the point; the clamp catches u = 1,
                // which would otherwise index one past the last column.
                const int tx = std::clamp(static_cast<int>(u * atlasWidth_), 0, atlasWidth_ - 1);
                const int ty = std::clamp(static_cast<int>(v * atlasHeight_), 0, atlasHeight_ - 1);
                const unsigned char* t = atlas_ + (ty * atlasWidth_ + tx) * 4;
                col = col * Color(t[0] / 255.0f, t[1] / 255.0f, t[2] / 255.0f, t[3] / 255.0f);
            }
            // The colour is not premultiplied, so it is scaled by its alpha here. White at alpha
            // 0.25 over opaque black gives 0.25 per colour channel and 0.25 + 0.75 = 1 for alpha.
            float* d = &rgba_[static_cast<size_t>(y * width_ + x) * 4];
            d[0] = col.r * col.a + d[0] * (1.0f - col.a);
            d[1] = col.g * col.a + d[1] * (1.0f - col.a);
            d[2] = col.b * col.a + d[2] * (1.0f - col.a);
            d[3] = col.a + d[3] * (1.0f - col.a);
        }
    }
}

Color DrawDataRaster::At(int x, int y) const {
    // Turns y-up into the stored top-down row: with a height of 200, y = 0 reads row 199.
    const int row = height_ - 1 - y;
    if (x < 0 || x >= width_ || row < 0 || row >= height_) return Color::clear;
    const float* p = &rgba_[static_cast<size_t>(row * width_ + x) * 4];
    return Color(p[0], p[1], p[2], p[3]);
}

// Both corners are inclusive, so 0 to 9 spans ten pixels. Alpha is not compared, and points
// outside the image take part as Color::clear.
int DrawDataRaster::CountNear(int x0, int y0, int x1, int y1, const Color& c, float tolerance) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Color p = At(x, y);
            if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance) ++n;
        }
    }
    return n;
}

bool DrawDataRaster::WritePng(const std::string& path) const {
    std::vector<unsigned char> bytes(rgba_.size());
    for (size_t i = 0; i < rgba_.size(); ++i) {
        // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128. The rows already run top down
        // as PNG wants them, so no flip is needed.
        bytes[i] = static_cast<unsigned char>(std::clamp(rgba_[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

}  // namespace hf::testing
