/*
 * Turns quads into a CPU list of triangle vertices and sends the whole list to the GPU in one
 * draw. AddQuad only appends, so quads are drawn in the order they were added; Flush uploads,
 * draws and empties the list for the next round. The vertex array and buffer are created by the
 * first Flush that has something to draw, so filling a batch needs no GL context.
 */
#include "platform/render/gl/BillboardBatch.h"

#include <cstddef>

namespace hf {

BillboardBatch::~BillboardBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void BillboardBatch::Push(const Vector3& p, float u, float v, const Color& c) {
    vertices_.push_back({{p.x, p.y, p.z}, {u, v}, {c.r, c.g, c.b, c.a}});
}

// Two triangles share the diagonal from bl to tr, so both keep the corners' winding. One quad is
// six vertices, the number quadCount divides by.
void BillboardBatch::AddQuad(const Vector3& bl, const Vector3& br, const Vector3& tr, const Vector3& tl, const Color& c) {
    Push(bl, 0.0f, 0.0f, c);
    Push(br, 1.0f, 0.0f, c);
    Push(tr, 1.0f, 1.0f, c);
    Push(bl, 0.0f, 0.0f, c);
    Push(tr, 1.0f, 1.0f, c);
    Push(tl, 0.0f, 1.0f, c);
}

void BillboardBatch::Flush() {
    if (vertices_.empty()) return;
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Respecifies the whole buffer on each flush, so its size follows the batch and no earlier
    // size has to be tracked.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

}  // namespace hf
