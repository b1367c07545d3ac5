/*
 * Draws Dear ImGui's draw data with GL calls that both dialects have. Draw saves the GL state,
 * sets up its own, and hands each command list to DrawList, which uploads the list's vertices and
 * indices and walks its commands. Runs splits a command into stretches of triangles that need the
 * texture and stretches that do not, so plain fills use a program that never samples. Both
 * programs share one vertex array and one pair of buffers, and pointedVertex_ remembers where the
 * attributes currently start.
 */
#include "platform/render/gl/OverlayBatch.h"

#include <cstddef>

#include "platform/core/Log.h"

namespace hf {
namespace {

const char* const kVertex = R"(#version 330 core
layout (location = 0) in vec2 Position;
layout (location = 1) in vec2 UV;
layout (location = 2) in vec4 Color;
uniform mat4 ProjMtx;
out vec2 Frag_UV;
out vec4 Frag_Color;
void main() {
    Frag_UV = UV;
    Frag_Color = Color;
    gl_Position = ProjMtx * vec4(Position.xy, 0.0, 1.0);
}
)";

const char* const kTexturedFragment = R"(#version 330 core
uniform sampler2D Texture;
in vec2 Frag_UV;
in vec4 Frag_Color;
layout (location = 0) out vec4 Out_Color;
void main() { Out_Color = Frag_Color * texture(Texture, Frag_UV.st); }
)";

// Colour stays at location 2 although there is no UV input, so the same vertex array serves both
// programs.
const char* const kPlainVertex = R"(#version 330 core
layout (location = 0) in vec2 Position;
layout (location = 2) in vec4 Color;
uniform mat4 ProjMtx;
out vec4 Frag_Color;
void main() {
    Frag_Color = Color;
    gl_Position = ProjMtx * vec4(Position.xy, 0.0, 1.0);
}
)";

const char* const kPlainFragment = R"(#version 330 core
in vec4 Frag_Color;
layout (location = 0) out vec4 Out_Color;
void main() { Out_Color = Frag_Color; }
)";

// ImDrawIdx can be configured as 16 or 32 bits wide, so the GL type follows its size.
constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

// What the overlay changes, put back afterwards so the renderer finds its own state.
struct SavedState {
    GLint program, texture, activeTexture, arrayBuffer, vertexArray, sampler;
    GLint viewport[4], scissorBox[4];
    GLint srcRgb, dstRgb, srcAlpha, dstAlpha, equationRgb, equationAlpha;
    GLboolean blend, cull, depth, stencil, scissor;

    SavedState() {
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // Texture and sampler bindings belong to a unit, so unit 0, the one the overlay uses, is
        // made active before they are read.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &equationRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &equationAlpha);
        blend = glIsEnabled(GL_BLEND);
        cull = glIsEnabled(GL_CULL_FACE);
        depth = glIsEnabled(GL_DEPTH_TEST);
        stencil = glIsEnabled(GL_STENCIL_TEST);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
    }
    static void Set(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
    ~SavedState() {
        glUseProgram(static_cast<GLuint>(program));
        // The texture is put back while unit 0 is still active; only then does the caller's unit
        // become active again. The other way round, it would land on the wrong unit.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glBindSampler(0, static_cast<GLuint>(sampler));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glBindVertexArray(static_cast<GLuint>(vertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        glBlendEquationSeparate(static_cast<GLenum>(equationRgb), static_cast<GLenum>(equationAlpha));
        glBlendFuncSeparate(static_cast<GLenum>(srcRgb), static_cast<GLenum>(dstRgb), static_cast<GLenum>(srcAlpha),
                            static_cast<GLenum>(dstAlpha));
        Set(GL_BLEND, blend);
        Set(GL_CULL_FACE, cull);
        Set(GL_DEPTH_TEST, depth);
        Set(GL_STENCIL_TEST, stencil);
        Set(GL_SCISSOR_TEST, scissor);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    }
};

}  // namespace

OverlayBatch::~OverlayBatch() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
}

// Creates the programs and buffers on first use, with vao_ marking that it is done. A failed build
// is remembered in failed_, so later frames neither compile nor log again.
bool OverlayBatch::Ensure() {
    if (vao_) return true;
    if (failed_) return false;
    if (!textured_.Build("overlay", kVertex, kTexturedFragment) || !plain_.Build("overlay plain", kPlainVertex, kPlainFragment)) {
        Log::Error("The UI programs could not be built; the UI is not drawn");
        failed_ = true;
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);  // recorded in the vertex array
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    PointAttributes(0);
    glBindVertexArray(0);
    return true;
}

// ES 3.0 has no draw call with a base vertex: the attributes start at the command's first
// vertex instead, in both dialects.
void OverlayBatch::PointAttributes(size_t firstVertex) {
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    const size_t base = firstVertex * sizeof(ImDrawVert);
    const auto at = [base](size_t field) { return reinterpret_cast<void*>(base + field); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, uv)));
    // Four bytes are normalised to 0..1 floats, which is what the shaders' vec4 colour expects.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(ImDrawVert, col)));
    pointedVertex_ = firstVertex;
}

// Splits a command's triangles, in order, into runs that are wholly plain or wholly textured.
// Triangles that are plain, plain, textured, plain give the runs (0, 2, plain), (2, 1, textured)
// and (3, 1, plain). Order is kept because blended triangles must be painted as submitted. `out`
// is emptied first, so it stays empty for a command with no triangles.
void OverlayBatch::Runs(const ImDrawList& list, const ImDrawCmd& cmd, bool onAtlas, const ImVec2& whiteUv,
                        ImVector<Run>& out) {
    out.resize(0);
    const unsigned int triangles = cmd.ElemCount / 3;
    if (triangles == 0) return;
    const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
    const ImDrawVert* vtx = list.VtxBuffer.Data + cmd.VtxOffset;
    const auto plain = [&](unsigned int t) {
        // The white pixel's coordinates mean something only in the font atlas; in another texture
        // the same UV is ordinary image content.
        if (!onAtlas) return false;
        for (unsigned int k = 0; k < 3; ++k) {
            // All three corners must sit exactly on the white pixel. The whole triangle then
            // samples white, and its vertex colour alone gives the same result.
            const ImVec2& uv = vtx[idx[t * 3 + k]].uv;
            if (uv.x != whiteUv.x || uv.y != whiteUv.y) return false;
        }
        return true;
    };
    Run run{0, 1, plain(0)};
    for (unsigned int t = 1; t < triangles; ++t) {
        const bool p = plain(t);
        if (p == run.plain) {
            ++run.count;
            continue;
        }
        out.push_back(run);
        run = Run{t, 1, p};
    }
    // The loop stores a run only when the kind changes, so the last one is still open here.
    out.push_back(run);
}

// Also called in the middle of a list when a command asks for a reset, so it sets everything
// itself instead of relying on what went before, apart from the array buffer, which Draw binds.
void OverlayBatch::SetUpState(const ImDrawData& data) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour is blended by source alpha, while alpha uses a source factor of 1, so the target's
    // coverage accumulates instead of being scaled by alpha twice.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    // A sampler object left on unit 0 would override the filtering and wrapping of the textures
    // drawn here.
    glBindSampler(0, 0);
    const float l = data.DisplayPos.x;
    const float r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y;
    const float b = data.DisplayPos.y + data.DisplaySize.y;
    // Maps display coordinates, y down, to clip space, y up. For a display at (0, 0) of 1280 x
    // 720, the point (0, 0) goes to (-1, 1) and (1280, 720) goes to (1, -1).
    const Matrix4x4 projection(2.0f / (r - l), 0.0f, 0.0f, 0.0f,  //
                               0.0f, 2.0f / (t - b), 0.0f, 0.0f,  //
                               0.0f, 0.0f, -1.0f, 0.0f,           //
                               (r + l) / (l - r), (t + b) / (b - t), 0.0f, 1.0f);
    textured_.Use();
    textured_.Set("Texture", 0);
    textured_.Set("ProjMtx", projection);
    plain_.Use();
    plain_.Set("ProjMtx", projection);
    // Brings back the index buffer too, so the index upload in DrawList reaches ebo_.
    glBindVertexArray(vao_);
}

void OverlayBatch::DrawList(const ImDrawList& list, const ImDrawData& data) {
    // Each list replaces the whole contents of the same two buffers. The buffer names do not
    // change, so attribute pointers set for an earlier list remain usable.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)), list.VtxBuffer.Data,
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx)),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);
    const ImTextureID atlas = ImGui::GetIO().Fonts->TexID;
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    const ImVec2 off = data.DisplayPos;
    const ImVec2 scale = data.FramebufferScale;
    const float fbHeight = data.DisplaySize.y * scale.y;
    const GlShader* current = nullptr;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        if (cmd.UserCallback) {
            if (cmd.UserCallback == ImDrawCallback_ResetRenderState) {
                SetUpState(data);
                // The set-up leaves the plain program in use; forgetting the current one makes the
                // next run select its own.
                current = nullptr;
            } else {
                cmd.UserCallback(&list, &cmd);
            }
            continue;
        }
        const ImVec2 lo((cmd.ClipRect.x - off.x) * scale.x, (cmd.ClipRect.y - off.y) * scale.y);
        const ImVec2 hi((cmd.ClipRect.z - off.x) * scale.x, (cmd.ClipRect.w - off.y) * scale.y);
        // An empty clip rectangle shows nothing, and glScissor rejects negative sizes.
        if (hi.x <= lo.x || hi.y <= lo.y) continue;
        // GL counts scissor rows from the bottom. With a framebuffer height of 720, a clip from y
        // 100 to 150 starts at row 570 and is 50 high.
        glScissor(static_cast<int>(lo.x), static_cast<int>(fbHeight - hi.y), static_cast<int>(hi.x - lo.x),
                  static_cast<int>(hi.y - lo.y));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.TextureId)));
        Runs(list, cmd, cmd.TextureId == atlas, white, runs_);
        // Commands often share a start vertex, so the pointers are set again only when it changes.
        if (cmd.VtxOffset != pointedVertex_) PointAttributes(cmd.VtxOffset);
        for (const Run& run : runs_) {
            const GlShader* want = run.plain ? &plain_ : &textured_;
            if (want != current) want->Use();
            current = want;
            // With an index buffer bound, the pointer argument of glDrawElements is a byte offset.
            // For 2-byte indices, IdxOffset 30 and a run starting at triangle 4 give (30 + 12) * 2
            // = 84.
            const size_t first = (cmd.IdxOffset + run.first * 3) * sizeof(ImDrawIdx);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count * 3), kIndexType, reinterpret_cast<void*>(first));
        }
    }
}

void OverlayBatch::Draw(const ImDrawData& data) {
    const int fbWidth = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int fbHeight = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    // A display of zero size or data without lists returns before any GL call, and so does a
    // failed build on later frames.
    if (fbWidth <= 0 || fbHeight <= 0 || data.CmdListsCount == 0 || !Ensure()) return;
    // Restores the state when Draw returns, so it has to be created before the viewport and the
    // rest are changed.
    const SavedState saved;
    glViewport(0, 0, fbWidth, fbHeight);
    SetUpState(data);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (int i = 0; i < data.CmdListsCount; ++i) DrawList(*data.CmdLists[i], data);
}

}  // namespace hf
