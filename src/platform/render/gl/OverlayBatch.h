#pragma once
// Draws ImGui draw data over the bound framebuffer, as ImGui's OpenGL 3 backend does (same
// blending, clipping and projection) with one difference: ImGui's program looks up the font
// atlas for every pixel, even where a shape only samples the atlas's white texel. Runs of such
// plain triangles draw with a program that skips the lookup, which a software rasteriser pays
// for pixel by pixel; the white texel is exactly 1, so the pixels come out the same.
// Needs a current GL context; ImGui's backend still owns the font atlas texture.
#include "platform/render/gl/Gl.h"
#include <imgui.h>

#include "platform/render/gl/GlShader.h"

namespace hf {

class OverlayBatch {
public:
    OverlayBatch() = default;
    ~OverlayBatch();
    OverlayBatch(const OverlayBatch&) = delete;
    OverlayBatch& operator=(const OverlayBatch&) = delete;

    // Builds the programs and buffers on first use; false (logged) when they cannot be built.
    bool Ensure();
    void Draw(const ImDrawData& data);

    // Triangle runs of one command: [first, first + count) triangles, plain or textured.
    struct Run {
        unsigned int first = 0;
        unsigned int count = 0;
        bool plain = false;
    };
    // Splits a command into runs; only a command on the font atlas has plain ones.
    static void Runs(const ImDrawList& list, const ImDrawCmd& cmd, bool onAtlas, const ImVec2& whiteUv,
                     ImVector<Run>& out);

private:
    void SetUpState(const ImDrawData& data);
    void DrawList(const ImDrawList& list, const ImDrawData& data);
    void PointAttributes(size_t firstVertex);

    GlShader textured_;
    GlShader plain_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ebo_ = 0;
    size_t pointedVertex_ = 0;  // the vertex the attributes start at
    bool failed_ = false;
    ImVector<Run> runs_;
};

}  // namespace hf
